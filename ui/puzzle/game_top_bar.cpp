// The top bar's arrangement.
#include "ui/puzzle/game_top_bar.h"

#include "session/localization.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/round_button.h"
#include "ui/puzzle/title_block.h"
#include "ui/theme/palette.h"

#include <QHBoxLayout>

using controls::CoinPill;
using controls::RoundButton;

namespace puzzle {

// Sets the pause and help buttons, the title and the coin pill side by side in a row of fixed
// height. The bar reacts to nothing itself: the screen connects the buttons and fills the title
// and coins through the accessors.
GameTopBar::GameTopBar(QWidget* parent)
    : QWidget(parent),
      m_pause(new RoundButton("pause.fill", l10n::qtr("pause"), theme::color::accentBlue(), this)),
      m_help(new RoundButton("questionmark", l10n::qtr("help"), QColor(122, 79, 224), this)),
      m_title(new TitleBlock(this)), m_coins(new CoinPill(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* buttons = new QHBoxLayout;
    // The buttons keep room for their shadows; 6 points between the faces.
    buttons->setSpacing(6 - 12);
    buttons->addWidget(m_pause);
    buttons->addWidget(m_help);
    row->addLayout(buttons);
    row->addStretch(0);
    // The row's only stretch factor, so spare width goes to the title and the outer pieces keep
    // their size.
    row->addWidget(m_title, 1);
    row->addStretch(0);
    row->addWidget(m_coins);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace puzzle
