// The icon pill's measure and drawing.
#include "ui/controls/icon_pill.h"

#include "ui/kit/gradient.h"
#include "ui/kit/look_size.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"

#include <QPainter>
#include <cmath>

namespace controls {
namespace {

// Measures and paints a pill from one face description that subclasses replace as a whole.
// Measuring and painting use the same text style, gap and padding, so a change to one must be made
// in the other. The painted picture goes through a face cache, under a short key for this pill and
// a full key shared between pills.
constexpr int ROOM = 6;  // around the body, for its shadow
constexpr qreal GAP = 6; // between the symbol and the text

kit::TextStyle textStyle(const PillFace& face)
{
    return kit::roundedStyle(kit::lookSize(face.textBase), kit::Weight::heavy).withMonoDigits();
}

} // namespace

IconPill::IconPill(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconPill::setFace(PillFace face)
{
    // Only the two strings decide whether the layout is asked for a new size; any other change
    // just repaints.
    const bool resize = face.text != m_face.text || face.widest != m_face.widest;
    m_face = std::move(face);
    if (resize)
        updateGeometry();
    update();
}

QSize IconPill::sizeHint() const
{
    const QSizeF t = kit::lineSize(m_face.widest, textStyle(m_face));
    const qreal pad = m_face.padding;
    const qreal symbol = kit::lookSize(m_face.symbolBase) * m_face.symbolRoom;
    // With a padding of 13, the fixed part of the width is 13 + 6 + 13 = 32 for the body, plus 12
    // of shadow room; symbol and text come on top.
    return {int(std::ceil(pad + symbol + GAP + t.width() + pad)) + 2 * ROOM,
            int(std::ceil(8 + std::max(t.height(), symbol) + 8)) + 2 * ROOM};
}

void IconPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString key = m_face.text + QLatin1Char(' ') + QLatin1String(m_face.symbol) + QLatin1Char(' ') +
                        m_face.body.name(QColor::HexArgb);
    m_cache.paint(
        painter, QRectF(rect()), key, [this](QPainter& p) { paintPill(p); }, sharedKey());
}

// Everything the pill's picture shows, so a screen built again (a new level's HUD) lays down the face
// its last pill drew.
QString IconPill::sharedKey() const
{
    const PillFace& f = m_face;
    // Any field that alters the picture belongs in this list, or two different pills would share
    // one face. The separator keeps neighbouring fields apart, so "1", "23" cannot read like "12",
    // "3".
    return QStringList{QStringLiteral("pill"),
                       f.text,
                       f.widest,
                       QLatin1String(f.symbol),
                       QString::number(f.symbolBase),
                       QString::number(f.symbolRoom),
                       QString::number(f.symbolDrawn),
                       f.symbolColor.name(QColor::HexArgb),
                       QString::number(f.symbolShadow),
                       QString::number(f.textBase),
                       QString::number(f.padding),
                       f.body.name(QColor::HexArgb)}
        .join(QChar(0x1f));
}

void IconPill::paintPill(QPainter& p) const
{
    // The body sits 2 higher than centred, leaving 4 above and 8 below for the shadow. The sum is
    // still 12, as sizeHint allows.
    const QRectF body = QRectF(rect()).adjusted(ROOM, ROOM - 2, -ROOM, -ROOM - 2);
    const PillFace& f = m_face;
    theme::Candy{f.body, 18, false}.paint(p, body, [&](QPainter& q) {
        const qreal size = kit::lookSize(f.symbolBase);
        const qreal room = size * f.symbolRoom;
        const qreal drawn = size * f.symbolDrawn;
        // The symbol is centred in its reserved room, not its drawn size, so a larger drawing does
        // not move the text.
        const QPointF centre(body.left() + f.padding + room / 2, body.center().y());
        if (f.symbolShadow)
            kit::drawSymbol(q, f.symbol, centre + QPointF(0, 1), drawn, kit::withAlpha(Qt::black, 0.3));
        kit::drawSymbol(q, f.symbol, centre, drawn, f.symbolColor);
        const QRectF text(body.left() + f.padding + room + GAP, body.top(),
                          body.width() - 2 * f.padding - room - GAP, body.height());
        kit::drawLine(q, text, f.text, textStyle(f), Qt::AlignLeft | Qt::AlignVCenter);
    });
}

} // namespace controls
