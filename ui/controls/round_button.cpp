// Round icon buttons.
#include "ui/controls/round_button.h"

#include "session/look.h"
#include "ui/kit/fonts.h"
#include "ui/kit/spinner.h"
#include "ui/kit/symbols.h"
#include "ui/kit/text.h"
#include "ui/theme/candy.h"
#include "ui/theme/palette.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace controls {
namespace {

// Draws a round button whose face size follows the current look, with a caption below it in the
// seniors look. Size hint and painting share the same face, caption width and gap, which keeps the
// caption inside the widget. An idle face is painted through a cache, while a busy one is drawn
// directly each time because its spinner moves.
constexpr int SHADOW_ROOM = 6;
constexpr qreal CAPTION_POINTS = 12;
// How far a long caption may reach past the face; beyond that it shrinks.
constexpr qreal CAPTION_OVERHANG = 30;

qreal face()
{
    return looks::buttonSize(currentLook());
}

kit::TextStyle captionStyle()
{
    return kit::plainStyle(CAPTION_POINTS, kit::Weight::bold, theme::primaryTextColor()).withMinScale(0.5);
}

} // namespace

RoundButton::RoundButton(std::string symbol, const QString& label, const QColor& tint, QWidget* parent)
    : kit::Button(parent), m_symbol(std::move(symbol)), m_label(label), m_tint(tint), m_spin(this, 1.0 / 30)
{
    setAccessibleName(label);
    setToolTip(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The spinner's timeline rests until setBusy starts it, so an idle button causes no spinner
    // repaints.
    m_spin.setPaused(true);
}

void RoundButton::setBusy(bool busy)
{
    // Setting the same state again must not touch the timeline or repaint.
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_spin.setPaused(!busy);
    update();
}

void RoundButton::refreshLook()
{
    // The face size is never stored, so asking for a new measure and a repaint is enough to take
    // up another look.
    updateGeometry();
    update();
}

bool RoundButton::captioned() const
{
    return currentLook() == Look::seniors;
}

qreal RoundButton::captionWidth() const
{
    const qreal side = face();
    // For a face of 60, a caption of 40 gives 60, one of 75 gives 75, and one of 110 stops at 90
    // and is shrunk to fit when drawn.
    return std::clamp(kit::lineSize(m_label, captionStyle()).width(), side, side + CAPTION_OVERHANG);
}

QSize RoundButton::sizeHint() const
{
    const qreal side = face();
    qreal w = side, h = side;
    if (captioned()) {
        // As wide as the face, or as its caption when that is longer: neighbours keep their own spacing.
        w = captionWidth();
        h += 2 + kit::lineSize(m_label, captionStyle()).height();
    }
    return {int(std::ceil(w)) + 2 * SHADOW_ROOM, int(std::ceil(h)) + 2 * SHADOW_ROOM};
}

void RoundButton::paintFace(QPainter& painter, const QRectF& rect)
{
    // The cache key does not mention the busy state, so a spinner frame must stay out of the
    // cache.
    if (m_busy) {
        paintBody(painter, rect);
        return;
    }
    // Shared: a new level's screen shows the same buttons, and lays down the faces the last one drew.
    const QString key = QString::fromStdString(m_symbol) + m_label;
    m_face.paint(
        painter, rect, key, [&](QPainter& p) { paintBody(p, rect); },
        QStringLiteral("round|%1|%2").arg(key, m_tint.name(QColor::HexArgb)));
}

void RoundButton::paintBody(QPainter& p, const QRectF& rect)
{
    const qreal side = face();
    // The face hangs from the top edge instead of being centred, which leaves the space below it
    // for the caption.
    const QRectF body(rect.center().x() - side / 2, rect.top() + SHADOW_ROOM, side, side);
    theme::Candy candy{m_tint, 14, true};
    candy.paint(p, body, [&](QPainter& q) {
        if (m_busy)
            kit::paintSpinner(q, body.center(), side * 0.42, m_spin.now());
        else
            kit::drawSymbol(q, m_symbol, body.center(), side * 0.41, Qt::white);
    });
    if (captioned()) {
        const qreal w = captionWidth();
        // At the hinted height, what remains under the face and the gap of 2 is exactly one
        // caption line.
        const QRectF caption(rect.center().x() - w / 2, body.bottom() + 2, w,
                             rect.bottom() - SHADOW_ROOM - body.bottom() - 2);
        kit::drawLine(p, caption, m_label, captionStyle(), Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace controls
