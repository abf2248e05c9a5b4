// The wooden panel every card of the Endless screen stands on (help, game
// over, Adventure result): the shared card panel of the theme with the
// Endless cards' tighter spacing, and the dimmed overlay that hosts it. A
// panel on an overlay that is fading out takes no press. Cards are built at
// their one size; the screen's card layer enlarges them on large windows.
#pragma once

#include "ui/theme/card_panel.h"

#include <QColor>

#include <functional>

namespace kit {
class Overlay;
}
namespace puzzle {
class CardButton;
}

namespace modes {

class EndlessPanel : public theme::CardPanel {
    Q_OBJECT

  public:
    static constexpr int SPACING = 14;
    // The panel's full width: content, padding and the room for its shadow.
    static constexpr int WIDTH = MAX_CONTENT_WIDTH + 2 * (OUTER + PADDING);

    explicit EndlessPanel(QWidget* parent = nullptr);
    // A card button ("primary": green and larger) whose action is guarded as below.
    puzzle::CardButton* button(const QString& title, bool primary, std::function<void()> action) const;

    // White for the cards' secondary texts: faded by `opacity` where the
    // look's panel then keeps the look's least contrast, else solid.
    static QColor noteColor(qreal opacity);

    // Wraps a button action so that it does nothing while the panel is leaving.
    std::function<void()> guarded(std::function<void()> action) const;

    // A dimmed (black at 0.5) overlay over `host` holding `panel`, not yet
    // presented. Escape on it calls `onEscape` (the help card's close); an end
    // card passes none, so Escape never takes it away.
    static kit::Overlay* overlay(QWidget* host, EndlessPanel* panel, std::function<void()> onEscape = {});
};

} // namespace modes
