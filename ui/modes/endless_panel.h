// The wooden panel every card of the Endless screen stands on (help, game
// over, Adventure result): the shared card panel of the theme with the
// Endless cards' tighter spacing, and the dimmed overlay that hosts it. A
// panel on an overlay that is fading out takes no press.
#pragma once

#include "ui/theme/card_panel.h"

#include <functional>

namespace kit {
class Overlay;
}

namespace modes {

class EndlessPanel : public theme::CardPanel {
    Q_OBJECT

  public:
    static constexpr int SPACING = 14;
    // The panel's full width: content, padding and the room for its shadow.
    static constexpr int WIDTH = MAX_CONTENT_WIDTH + 2 * (OUTER + PADDING);

    explicit EndlessPanel(QWidget* parent = nullptr);

    // Wraps a button action so that it does nothing while the panel is leaving.
    std::function<void()> guarded(std::function<void()> action) const;

    // A dimmed (black at 0.5) overlay over `host` holding `panel`, not yet presented.
    static kit::Overlay* overlay(QWidget* host, EndlessPanel* panel);
};

} // namespace modes
