// Card buttons.
#include "ui/controls/card_button.h"

#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/tab_navigation.h"
#include "ui/theme/palette.h"

namespace controls {

// Sets up the whole look once in the constructor, where the primary flag picks text size, height
// and colour and has the button marked as its card's primary one; nothing restyles it later.
CardButton::CardButton(const QString& title, bool primary, QWidget* parent)
    : theme::CandyButton(parent), m_primary(primary)
{
    setTitle(title, kit::roundedStyle(primary ? 20 : 17, kit::Weight::heavy)
                        .withShadow({kit::withAlpha(Qt::black, 0.3), 1, {0, 1.5}})
                        .withMinScale(0.6));
    setPadding(12, primary ? 14 : 11);
    setCandy({primary ? theme::color::accentGreen() : QColor(63, 124, 240), 18, false});
    setFullWidth(true);
    if (primary)
        kit::markPrimary(this);
}

} // namespace controls
