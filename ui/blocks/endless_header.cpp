// The header row.
#include "ui/blocks/endless_header.h"

#include "session/localization.h"
#include "ui/controls/coin_pill.h"
#include "ui/controls/round_button.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace blocks {
namespace {

// Sets the buttons from the left, the coin pill at the right edge and a painted title in the gap
// between them. All geometry comes from place(), which runs on a resize and whenever the title,
// the coins or the look change, since each can alter a width. It leaves its decision about the
// title in m_titleShown and m_titleRect, and paintEvent only reads them. The watch and stop
// buttons are two widgets in one spot, of which setBotOn shows one at a time.
constexpr double BUTTON_SPACING = 6;
constexpr double ROW_SPACING = 10;
constexpr double TITLE_PAD_X = 18;
constexpr double TITLE_PAD_Y = 4;
// The title's body casts a shadow; this much room stays around it.
constexpr double TITLE_ROOM = 6;
const QColor TITLE_BLUE(47, 79, 184);
const QColor HELP_PURPLE(122, 79, 224);

kit::TextStyle titleStyle()
{
    return kit::roundedStyle(kit::lookSize(21), kit::Weight::heavy);
}

} // namespace

EndlessHeader::EndlessHeader(QWidget* parent) : QWidget(parent)
{
    using controls::RoundButton;
    m_home = new RoundButton("chevron.left", l10n::qtr("home"), theme::color::accentBlue(), this);
    m_help = new RoundButton("questionmark", l10n::qtr("help"), HELP_PURPLE, this);
    m_watch = new RoundButton("play.fill", l10n::qtr("botWatch"), theme::color::accentGreen(), this);
    m_stop = new RoundButton("stop.fill", l10n::qtr("stop"), theme::color::accentPink(), this);
    // Matches the initial m_botOn of false; setBotOn returns early on an unchanged value and would
    // not hide it.
    m_stop->hide();
    m_coins = new controls::CoinPill(this);
    // Both buttons raise the same signal without saying which was pressed, so the receiver has to
    // know whether the bot is on.
    connect(m_watch, &QAbstractButton::clicked, this, &EndlessHeader::botClicked);
    connect(m_stop, &QAbstractButton::clicked, this, &EndlessHeader::botClicked);
}

controls::RoundButton* EndlessHeader::botButton() const
{
    return m_botOn ? m_stop : m_watch;
}

void EndlessHeader::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    place();
    update();
}

void EndlessHeader::setBotOn(bool on)
{
    if (on == m_botOn)
        return;
    m_botOn = on;
    // No place() is needed here, because both buttons already have the same geometry.
    m_watch->setVisible(!on);
    m_stop->setVisible(on);
}

void EndlessHeader::setCoins(long long coins)
{
    if (coins == m_coins->coins())
        return;
    m_coins->setCoins(coins);
    // A longer number can widen the pill, which moves its left edge and changes the room for the
    // title.
    place();
}

void EndlessHeader::refreshLook()
{
    // The children refresh first, because place() reads their size hints.
    for (auto* b : {m_home, m_help, m_watch, m_stop})
        b->refreshLook();
    m_coins->updateGeometry();
    place();
    update();
}

QSizeF EndlessHeader::titleSize() const
{
    const QSizeF line = kit::lineSize(m_title, titleStyle());
    return {line.width() + 2 * TITLE_PAD_X, line.height() + 2 * TITLE_PAD_Y};
}

int EndlessHeader::heightHint() const
{
    // The title counts even when it is left out for lack of width, so the row's height does not
    // jump as the window narrows.
    const double h = std::max({double(m_home->sizeHint().height()), double(m_coins->sizeHint().height()),
                               titleSize().height() + 2 * TITLE_ROOM});
    return int(std::ceil(h));
}

QSize EndlessHeader::sizeHint() const
{
    return {400, heightHint()};
}

void EndlessHeader::resizeEvent(QResizeEvent*)
{
    place();
}

void EndlessHeader::place()
{
    // Each button is as wide as it asks to be: a caption longer than the face (the seniors look, long
    // languages) widens its own button only. The bot's two buttons share one place.
    constexpr int STEP = int(BUTTON_SPACING) - 12; // the buttons' shadow rooms overlap
    // STEP is 6 - 12 = -6, so each button starts 6 before the last one ends: three buttons 60 wide
    // stand at 0, 54 and 108.
    int x = 0;
    int buttonsRight = 0;
    const auto put = [&](controls::RoundButton* first, controls::RoundButton* second = nullptr) {
        // A pair takes the larger width and height of its two hints, so swapping play for stop
        // moves nothing else.
        const QSize size = second ? first->sizeHint().expandedTo(second->sizeHint()) : first->sizeHint();
        for (auto* b : {first, second}) {
            if (b)
                b->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
        }
        buttonsRight = x + size.width();
        x = buttonsRight + STEP;
    };
    put(m_home);
    put(m_help);
    put(m_watch, m_stop);
    const QSize pill = m_coins->sizeHint();
    m_coins->setGeometry(width() - pill.width(), (height() - pill.height()) / 2, pill.width(), pill.height());
    // Full form when the title fits between the buttons and the pill with the row's spacing; else compact.
    const QSizeF title = titleSize();
    // With a width of 600, a pill of 100 and buttons ending at 170, the room is 500 - 170 - 20 =
    // 310. A title 200 wide fits and is centred in the gap, not in the header: its centre is (170
    // + 500) / 2 = 335, so it spans 235 to 435.
    const double room = (width() - pill.width()) - buttonsRight - 2 * ROW_SPACING;
    m_titleShown = !m_title.isEmpty() && title.width() <= room;
    const double centre = (buttonsRight + width() - pill.width()) / 2.0;
    m_titleRect =
        QRectF(centre - title.width() / 2, (height() - title.height()) / 2, title.width(), title.height());
}

void EndlessHeader::paintEvent(QPaintEvent*)
{
    if (!m_titleShown)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture is larger than the badge on every side, or the shadow would be cut off at its
    // edge.
    const QRectF room = m_titleRect.adjusted(-TITLE_ROOM, -TITLE_ROOM, TITLE_ROOM, TITLE_ROOM);
    m_titleFace.paint(p, room, m_title, [&](QPainter& painter) {
        theme::Candy{TITLE_BLUE, 16, false}.paint(
            painter, m_titleRect, [&](QPainter& q) { kit::drawLine(q, m_titleRect, m_title, titleStyle()); });
    });
}

} // namespace blocks
