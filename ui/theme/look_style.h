// The look and the language in force as the kit reads them: the look's scale, the look itself as the
// key of cached faces, the text sizes it shows (the seniors' look never below the default size nor above
// the second accessibility size, the others between the smallest size and xxLarge), and the language
// for the CJK face. Every program that paints installs it once at start-up.
#pragma once

#include "session/look.h"
#include "ui/kit/style_source.h"

namespace theme {

class LookStyle final : public kit::StyleSource {
  public:
    double scale() const override;
    int key() const override;
    std::pair<kit::TextSize, kit::TextSize> textSizeRange() const override;
    std::string_view language() const override;

    // Makes the look and language in force the kit's style source.
    static void install();
};

} // namespace theme
