// The style source in force and the defaults that hold until the program installs its own.
#include "ui/kit/style_source.h"

namespace kit {
namespace {

class DefaultStyle final : public StyleSource {
  public:
    double scale() const override { return 1; }
    int key() const override { return 0; }
    std::pair<TextSize, TextSize> textSizeRange() const override { return {TextSize::xSmall, TextSize::ax5}; }
    std::string_view language() const override { return "en"; }
};

const DefaultStyle defaults;
const StyleSource* g_source = &defaults;

} // namespace

const StyleSource& styleSource()
{
    return *g_source;
}

void setStyleSource(const StyleSource* source)
{
    g_source = source ? source : &defaults;
}

} // namespace kit
