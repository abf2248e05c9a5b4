// The HUD row's arrangement.
#include "ui/puzzle/game_hud.h"

#include "session/localization.h"
#include "ui/controls/round_button.h"
#include "ui/puzzle/clock_pill.h"
#include "ui/puzzle/moves_label.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>

using controls::RoundButton;

namespace puzzle {

// Sets the clock, the move count and the undo and hint buttons side by side in a row of fixed
// height. It holds no game state: the screen reaches the pieces through the accessors, sets their
// values and connects their clicks.
GameHud::GameHud(QWidget* parent)
    : QWidget(parent), m_clock(new ClockPill(this)), m_moves(new MovesLabel(this)),
      m_undo(new RoundButton("arrow.uturn.backward", l10n::qtr("undo"), theme::color::accentOrange(), this)),
      m_hint(new RoundButton("lightbulb.fill", l10n::qtr("hint"), QColor(242, 179, 27), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_clock);
    row->addStretch(0);
    // The row's only stretch factor, so spare width goes to the move count.
    row->addWidget(m_moves, 1);
    row->addStretch(0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10 - 12);
    buttons->addWidget(m_undo);
    buttons->addWidget(m_hint);
    row->addLayout(buttons);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace puzzle
