// The watch-bot button.
#include "ui/puzzle/watch_bot_button.h"

#include "session/localization.h"
#include "ui/kit/fonts.h"
#include "ui/kit/look_size.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <cmath>

using kit::lookSize;

namespace puzzle {
namespace {

// Paints a square button face with a play symbol above a caption, both centred as one stack. The
// kit's button calls paintFace, which hands paintBody to the face cache under the caption, so a
// caption in another language asks for another picture. The widget is larger than the square by
// this margin on every side.
constexpr int ROOM = 12; // matches the booster buttons beside it

} // namespace

WatchBotButton::WatchBotButton(QWidget* parent) : kit::Button(parent)
{
    setAccessibleName(l10n::qtr("botWatch"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize WatchBotButton::sizeHint() const
{
    // Rounded up so that the square, painted at its unrounded size, keeps at least the full margin
    // around it.
    const int side = int(std::ceil(lookSize(72)));
    return {side + 2 * ROOM, side + 2 * ROOM};
}

void WatchBotButton::paintFace(QPainter& painter, const QRectF& rect)
{
    const QString caption = l10n::qtr("botWatch");
    m_face.paint(
        painter, rect, caption, [&](QPainter& p) { paintBody(p, rect); },
        QStringLiteral("watchBot|") + caption);
}

void WatchBotButton::paintBody(QPainter& p, const QRectF& rect) const
{
    const qreal side = lookSize(72);
    const QRectF face(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    theme::Candy{theme::color::accentGreen(), 18, false}.paint(p, face, [&](QPainter& q) {
        const kit::TextStyle caption = kit::roundedStyle(lookSize(11), kit::Weight::bold);
        const QString text = l10n::qtr("botWatch");
        const qreal textW = side - 8;
        // A caption of one word (as in Japanese) shrinks onto one line rather than breaking inside it.
        const bool oneWord = !text.trimmed().contains(QLatin1Char(' '));
        // Measured the same way the caption is drawn below, so the stack is centred on its real
        // height.
        const qreal textH =
            oneWord ? kit::lineSize(text, caption).height() : kit::wrappedHeight(text, caption, textW, 2);
        const qreal icon = lookSize(26) * 0.9;
        // Symbol, gap of 2 and caption share the centre: with an icon 23.4 high and a caption of
        // 26 the stack is 51.4, starting 25.7 above the middle.
        const qreal top = face.center().y() - (icon + 2 + textH) / 2;
        kit::drawSymbol(q, "play.fill", QPointF(face.center().x(), top + icon / 2), lookSize(26), Qt::white);
        const QRectF box(face.left() + 4, top + icon + 2, textW, textH + 1);
        if (oneWord)
            kit::drawLine(q, box, text, kit::TextStyle(caption).withMinScale(0.7),
                          Qt::AlignHCenter | Qt::AlignTop);
        else
            kit::drawWrapped(q, box, text, caption, Qt::AlignHCenter | Qt::AlignTop, 2);
    });
}

} // namespace puzzle
