// The title pill, hard badge and subtitle.
#include "ui/puzzle/title_block.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

// Measures and paints a title on a pill, with a row beneath it holding an optional badge and a
// subtitle. Painting goes from paintEvent through the face cache, which calls paintBlock when it
// needs a picture for the key from sharedKey. The size hints and paintBlock share pillHeight and
// subtitleHeight, but each writes out the horizontal paddings itself, so a padding changed in one
// must be changed in the other.
constexpr qreal ROOM = 5; // for the pill's shadow

kit::TextStyle titleStyle()
{
    return kit::roundedStyle(lookSize(21), kit::Weight::heavy).withMinScale(0.6);
}

kit::TextStyle badgeStyle()
{
    return kit::roundedStyle(lookSize(11), kit::Weight::heavy);
}

kit::TextStyle subtitleStyle()
{
    return kit::roundedStyle(lookSize(12), kit::Weight::semibold, kit::withAlpha(Qt::white, 0.95));
}

QString badgeText()
{
    return l10n::qtr("hard").toUpper();
}

} // namespace

TitleBlock::TitleBlock(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TitleBlock::setContent(const QString& title, bool hard, const QString& subtitle)
{
    m_title = title;
    m_hard = hard;
    m_subtitle = subtitle;
    // The two texts are painted, not held in child labels, so the widget itself has to carry them
    // for screen readers.
    setAccessibleName(title + QLatin1Char(' ') + subtitle);
    updateGeometry();
    update();
}

qreal TitleBlock::pillHeight() const
{
    // The 8 is the 4 above and 4 below that paintBlock takes off the pill to place the title.
    return kit::lineSize(m_title, titleStyle()).height() + 8;
}

qreal TitleBlock::subtitleHeight(qreal width) const
{
    const qreal badge = m_hard ? kit::lineSize(badgeText(), badgeStyle()).height() + 4 : 0;
    return std::max(badge, kit::wrappedHeight(m_subtitle, subtitleStyle(), width, 2));
}

QSize TitleBlock::sizeHint() const
{
    const qreal pillW = kit::lineSize(m_title, titleStyle()).width() + 36;
    // The 14 is the badge's inner padding and the 5 its gap to the subtitle, as in paintBlock. A
    // subtitle of 120 with a badge text of 30 needs 120 + 30 + 14 + 5 = 169.
    const qreal subW = kit::lineSize(m_subtitle, subtitleStyle()).width() +
                       (m_hard ? kit::lineSize(badgeText(), badgeStyle()).width() + 14 + 5 : 0);
    const qreal w = std::max(pillW, subW) + 2 * ROOM;
    return {int(std::ceil(w)), int(std::ceil(pillHeight() + 2 + subtitleHeight(w) + 2 * ROOM))};
}

QSize TitleBlock::minimumSizeHint() const
{
    // 0.6 is the minimum scale in titleStyle, so the title still fits its pill at this width: a
    // title 100 wide gives 60 + 36 + 10 = 106.
    const qreal pillW = kit::lineSize(m_title, titleStyle()).width() * 0.6 + 36;
    return {int(std::ceil(pillW + 2 * ROOM)), sizeHint().height()};
}

void TitleBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString key = sharedKey();
    m_face.paint(
        painter, QRectF(rect()), key, [this](QPainter& p) { paintBlock(p); }, key);
}

QString TitleBlock::sharedKey() const
{
    // The three members that paintBlock reads all go in; a new one must join them, or two
    // different blocks would share one key.
    return QStringLiteral("title|") + m_title + QLatin1Char('|') + m_subtitle +
           (m_hard ? QStringLiteral("|h") : QString());
}

void TitleBlock::paintBlock(QPainter& p) const
{
    const QRectF area = QRectF(rect()).adjusted(ROOM, ROOM - 2, -ROOM, -ROOM);
    const kit::TextStyle title = titleStyle();
    const qreal pillNatural = kit::lineSize(m_title, title).width() + 36;
    const qreal pillW = std::min(pillNatural, area.width());
    const QRectF pill(area.center().x() - pillW / 2, area.top(), pillW, pillHeight());
    theme::Candy{QColor(47, 79, 184), 16, false}.paint(
        p, pill, [&](QPainter& q) { kit::drawLine(q, pill.adjusted(18, 4, -18, -4), m_title, title); });
    const kit::TextStyle sub = subtitleStyle();
    const kit::TextStyle badge = badgeStyle();
    const qreal badgeW = m_hard ? kit::lineSize(badgeText(), badge).width() + 14 : 0;
    const qreal badgeRoom = m_hard ? badgeW + 5 : 0;
    const qreal top = pill.bottom() + 2;
    const qreal subRoom = std::max<qreal>(10, area.width() - badgeRoom);
    // One line shrunk down to 0.7 when that fits, else two wrapped lines.
    const qreal natural = kit::lineSize(m_subtitle, sub).width();
    // With room for 100, a subtitle 140 wide shrinks to fit (98), while one 150 wide wraps (105).
    const bool oneLine = natural * 0.7 <= subRoom;
    const qreal subW = oneLine ? std::min(natural, subRoom) : subRoom;
    const qreal rowH = subtitleHeight(subRoom);
    // Badge, gap and subtitle are centred as one group; without a badge its room is 0 and the
    // subtitle is centred alone.
    qreal x = area.center().x() - (badgeRoom + subW) / 2;
    if (m_hard) {
        const qreal h = kit::lineSize(badgeText(), badge).height() + 4;
        const QRectF b(x, top + (rowH - h) / 2, badgeW, h);
        p.fillPath(kit::capsule(b), theme::color::accentPink());
        kit::drawLine(p, b, badgeText(), badge);
        x += badgeRoom;
    }
    if (oneLine) {
        kit::TextStyle shrinking = sub;
        shrinking.minScale = 0.7;
        kit::drawLine(p, QRectF(x, top, subW, rowH), m_subtitle, shrinking);
    } else {
        kit::drawWrapped(p, QRectF(x, top, subW, rowH + 2), m_subtitle, sub,
                         Qt::AlignHCenter | Qt::AlignVCenter, 2);
    }
}

} // namespace puzzle
