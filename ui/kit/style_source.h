// What the kit reads from the program around it each time it sizes or draws something: the scale of the
// style in force, a key that tells styles apart (a cached face is drawn again when it changes), the text
// sizes that style shows, and the language whose CJK face stands behind the rounded font. The kit owns
// none of these; the program installs its source at start-up. Until it does, the kit draws at scale 1,
// in English, over the whole range of text sizes.
#pragma once

#include "ui/kit/desktop_settings.h"

#include <string_view>
#include <utility>

namespace kit {

class StyleSource {
  public:
    virtual ~StyleSource() = default;
    virtual double scale() const = 0; // sizes given in points are multiplied by it
    virtual int key() const = 0;
    virtual std::pair<TextSize, TextSize> textSizeRange() const = 0; // smallest, largest
    virtual std::string_view language() const = 0;                   // a code such as "en" or "zh-Hant"
};

const StyleSource& styleSource();
void setStyleSource(const StyleSource* source); // nullptr restores the defaults

} // namespace kit
