// Layout and painting of the glossy content buttons.
#include "ui/theme/candy_button.h"

#include "ui/kit/style_source.h"
#include "ui/kit/symbols.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace theme {
namespace {

// The shadows reach below and around the face; the widget keeps room for them.
const QMarginsF SHADOW_ROOM(3, 2, 3, 6);

bool sameShadows(const std::vector<kit::Shadow>& a, const std::vector<kit::Shadow>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const kit::Shadow& x, const kit::Shadow& y) {
        return x.color == y.color && x.radius == y.radius && x.offset == y.offset;
    });
}

bool sameStyle(const kit::TextStyle& a, const kit::TextStyle& b)
{
    return a.font == b.font && a.brush == b.brush && a.monoDigits == b.monoDigits &&
           a.minScale == b.minScale && a.letterSpacing == b.letterSpacing &&
           sameShadows(a.shadows, b.shadows);
}

} // namespace

CandyButton::CandyButton(QWidget* parent) : kit::Button(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CandyButton::setCandy(const Candy& candy)
{
    // Screens set their candies again on every change of the game; only a new one is drawn.
    if (candy == m_candy)
        return;
    m_candy = candy;
    faceChanged();
}

void CandyButton::faceChanged()
{
    ++m_faceVersion;
    update();
}

void CandyButton::setTitle(const QString& title, const kit::TextStyle& style)
{
    if (title == m_title && sameStyle(style, m_style)) {
        updateGeometry(); // the sizes of the text may have changed with the style in force
        return;
    }
    m_title = title;
    m_style = style;
    setAccessibleName(title);
    updateGeometry();
    faceChanged();
}

void CandyButton::setSymbol(const std::string& name, qreal points, const QColor& color)
{
    if (name == m_symbol && points == m_symbolPoints && color == m_symbolColor) {
        updateGeometry();
        return;
    }
    m_symbol = name;
    m_symbolPoints = points;
    m_symbolColor = color;
    updateGeometry();
    faceChanged();
}

void CandyButton::setStacked(bool stacked, qreal spacing)
{
    m_stacked = stacked;
    m_spacing = spacing;
    updateGeometry();
    faceChanged();
}

void CandyButton::setSpacing(qreal spacing)
{
    m_spacing = spacing;
    updateGeometry();
    faceChanged();
}

void CandyButton::setPadding(qreal horizontal, qreal vertical)
{
    m_padX = horizontal;
    m_padY = vertical;
    updateGeometry();
    faceChanged();
}

void CandyButton::setFaceSide(qreal side)
{
    m_faceSide = side;
    updateGeometry();
    faceChanged();
}

void CandyButton::setFullWidth(bool full)
{
    m_fullWidth = full;
    setSizePolicy(full ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
}

QSizeF CandyButton::contentSize() const
{
    const QSizeF text = m_title.isEmpty() ? QSizeF() : kit::lineSize(m_title, m_style);
    const QSizeF sym = m_symbol.empty() ? QSizeF() : QSizeF(m_symbolPoints * 1.2, m_symbolPoints * 1.2);
    const qreal gap = (text.isEmpty() || sym.isEmpty()) ? 0 : m_spacing;
    if (m_stacked)
        return {std::max(text.width(), sym.width()), text.height() + sym.height() + gap};
    return {text.width() + sym.width() + gap, std::max(text.height(), sym.height())};
}

QSize CandyButton::sizeHint() const
{
    const QSize shadowRoom(int(SHADOW_ROOM.left() + SHADOW_ROOM.right()),
                           int(SHADOW_ROOM.top() + SHADOW_ROOM.bottom()));
    if (m_faceSide > 0)
        return QSize(int(std::ceil(m_faceSide)), int(std::ceil(m_faceSide))) + shadowRoom;
    const QSizeF c = contentSize();
    return QSize(int(std::ceil(c.width() + 2 * m_padX)), int(std::ceil(c.height() + 2 * m_padY))) +
           shadowRoom;
}

QSize CandyButton::minimumSizeHint() const
{
    QSize s = sizeHint();
    if (m_style.minScale < 1 && m_faceSide <= 0)
        s.setWidth(int(std::ceil(2 * m_padX + contentSize().width() * m_style.minScale + 6)));
    return s;
}

void CandyButton::paintContent(QPainter& painter, const QRectF& rect) const
{
    const QRectF inner = rect.adjusted(m_padX, m_padY, -m_padX, -m_padY);
    const QSizeF c = contentSize();
    const QSizeF sym = m_symbol.empty() ? QSizeF() : QSizeF(m_symbolPoints * 1.2, m_symbolPoints * 1.2);
    const qreal gap = (m_title.isEmpty() || m_symbol.empty()) ? 0 : m_spacing;
    if (m_stacked) {
        const qreal top = rect.center().y() - c.height() / 2;
        if (!m_symbol.empty())
            kit::drawSymbol(painter, m_symbol, QPointF(rect.center().x(), top + sym.height() / 2),
                            m_symbolPoints, m_symbolColor);
        if (!m_title.isEmpty())
            kit::drawLine(painter,
                          QRectF(inner.left(), top + sym.height() + gap, inner.width(),
                                 c.height() - sym.height() - gap),
                          m_title, m_style);
        return;
    }
    const qreal textRoom = std::min(inner.width() - sym.width() - gap, c.width() - sym.width() - gap);
    const qreal left = rect.center().x() - std::min(c.width(), inner.width()) / 2;
    if (!m_symbol.empty())
        kit::drawSymbol(painter, m_symbol, QPointF(left + sym.width() / 2, rect.center().y()), m_symbolPoints,
                        m_symbolColor);
    if (!m_title.isEmpty())
        kit::drawLine(
            painter, QRectF(left + sym.width() + gap, inner.top(), std::max(0.0, textRoom), inner.height()),
            m_title, m_style, m_symbol.empty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

// Everything the face shows, so buttons showing the same share one picture (a card built again for the
// next level shows its buttons at once); none for a title in a gradient, which no key tells apart.
QString CandyButton::sharedFaceKey() const
{
    if (m_style.brush.style() != Qt::SolidPattern)
        return {};
    const auto colour = [](const QColor& c) { return c.name(QColor::HexArgb); };
    QStringList parts{m_title,
                      m_style.font.key(),
                      colour(m_style.brush.color()),
                      QString::number(m_style.monoDigits),
                      QString::number(m_style.minScale),
                      QString::number(m_style.letterSpacing),
                      QString::fromStdString(m_symbol),
                      QString::number(m_symbolPoints),
                      colour(m_symbolColor),
                      QString::number(m_stacked),
                      QString::number(m_spacing),
                      QString::number(m_padX),
                      QString::number(m_padY),
                      QString::number(m_faceSide),
                      colour(m_candy.color),
                      QString::number(m_candy.radius),
                      QString::number(m_candy.circle),
                      QString::fromUtf8(kit::styleSource().language())};
    for (const kit::Shadow& shadow : m_style.shadows)
        parts << colour(shadow.color) << QString::number(shadow.radius) << QString::number(shadow.offset.x())
              << QString::number(shadow.offset.y());
    return parts.join(QChar(0x1f));
}

// Only a face at rest on the device's pixels is kept. A faded one is drawn part by part, each part faded
// on its own as it always was; a pressed one, or one on a moved or scaled painter (a card scaled to its
// window), is drawn straight as it always was.
bool CandyButton::keepsFace(const QPainter& painter) const
{
    return faceOpacity() >= 1 && kit::FaceCache::fitsPixels(painter);
}

void CandyButton::paintFace(QPainter& painter, const QRectF& rect)
{
    const QRectF body = rect.marginsRemoved(SHADOW_ROOM);
    const auto draw = [&](QPainter& p) {
        m_candy.paint(p, body, [&](QPainter& q) { paintContent(q, body); });
    };
    if (!keepsFace(painter)) {
        draw(painter);
        return;
    }
    m_face.paint(painter, rect, QString::number(m_faceVersion), draw, sharedFaceKey());
}

qreal CandyButton::focusRingRadius() const
{
    // The ring runs around the shadow room, so it follows the body's corners at that distance.
    if (m_candy.circle)
        return std::min(width(), height()) / 2.0;
    return std::min(m_candy.cornerRadius() + SHADOW_ROOM.left(), std::min(width(), height()) / 2.0);
}

} // namespace theme
