// The floating piece and the score popup.
#include "ui/blocks/endless_float_layer.h"

#include "engine/piece_library.h"
#include "ui/blocks/endless_piece_art.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shadow.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace blocks {
namespace {

constexpr double PIECE_SCALE = 1.04;
constexpr double POPUP_FROM_SCALE = 0.5;
const kit::Animation POPUP_IN = kit::Animation::timing(kit::Ease::easeInOut, 0.35);
// Room round a popup's lines for their shadows.
constexpr double POPUP_MARGIN = 12;
const kit::Animation POPUP_OUT = kit::Animation::timing(kit::Ease::easeIn, 0.2);

QPainterPath liftOutline(const EndlessPiece& piece, double cell, bool symbols)
{
    return theme::blockOutline(pieceArt(piece, cell, symbols).cells, cell, 0.2 * cell, 0.04 * cell);
}

QString liftKey(const EndlessPiece& piece, double cell)
{
    return QStringLiteral("endless-lift|%1|%2").arg(cell).arg(shapeKey(piece));
}

// The piece lifted over `box`: a little larger than on the board, over its shadow.
void paintLifted(QPainter& p, const QRectF& box, const theme::BlockArt& art, const QPainterPath& outline,
                 const QString& key)
{
    p.translate(box.center());
    p.scale(PIECE_SCALE, PIECE_SCALE);
    p.translate(-box.center());
    const double cell = art.cell;
    kit::paintShadow(p, box, {QColor(0, 0, 0, 102), 0.18 * cell, {0, 0.22 * cell}}, key,
                     [&outline](QPainter& q) { q.fillPath(outline, Qt::black); });
    art.paint(p, box.topLeft());
}

// The room the lifted piece's drawing takes, a cell all round it (as pieceArea keeps), in the coordinates
// of the piece's top-left corner.
QRectF liftRoom(const EndlessPiece& piece, double cell)
{
    const QRectF box(QPointF(), QSizeF(double(piece.width()) * cell, double(piece.height()) * cell));
    return box.adjusted(-cell, -cell, cell, cell);
}

// Names the lifted piece's picture: its shape, colour and marks at this cell size.
QString liftFaceKey(const EndlessPiece& piece, double cell, bool symbols)
{
    return liftKey(piece, cell) + QStringLiteral("|%1|%2").arg(int(piece.color)).arg(symbols);
}

// The lifted piece, its shadow and its enlargement into its room, as paintPiece lays it.
void drawLifted(QPainter& q, const EndlessPiece& piece, double cell, bool symbols)
{
    const QRectF box(QPointF(), QSizeF(double(piece.width()) * cell, double(piece.height()) * cell));
    kit::paintInBands(q, liftRoom(piece, cell).toAlignedRect(), [&] {
        paintLifted(q, box, pieceArt(piece, cell, symbols), liftOutline(piece, cell, symbols),
                    liftKey(piece, cell));
    });
}

} // namespace

EndlessFloatLayer::EndlessFloatLayer(QWidget* parent) : QWidget(parent), m_timeline(this)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timeline.setPaused(true);
    // Only what moves is redrawn, so the screen under the layer is not painted again every frame.
    m_timeline.setDirtyRegion([this] { return dirtyRegion(); });
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        std::erase_if(m_popups, [this, now](const ShownPopup& s) {
            const bool gone = s.presence.target() == 0 && !s.presence.animating(now);
            if (gone)
                m_pending += popupArea(s);
            return gone;
        });
        if (!busy(now))
            m_timeline.setPaused(true);
    });
}

EndlessFloatLayer::~EndlessFloatLayer() = default;

void EndlessFloatLayer::setDrag(const EndlessPiece* piece, QPointF pointer, double cell, bool symbols,
                                double travelSeconds)
{
    const double now = m_timeline.now();
    const bool glide = piece && m_piece && travelSeconds > 0;
    const bool reshaped = !piece || !m_piece || !(*piece == *m_piece) || cell != m_cell;
    m_piece = piece ? std::make_unique<EndlessPiece>(*piece) : nullptr;
    m_cell = cell;
    m_symbols = symbols;
    if (reshaped)
        setPieceShape();
    if (glide) {
        const kit::Animation travel = kit::Animation::timing(kit::Ease::easeInOut, travelSeconds);
        m_x.animateTo(pointer.x(), now, travel);
        m_y.animateTo(pointer.y(), now, travel);
    } else {
        m_x.set(pointer.x());
        m_y.set(pointer.y());
    }
    wake();
}

void EndlessFloatLayer::setCell(double cell)
{
    if (cell == m_cell)
        return;
    m_cell = cell;
    setPieceShape();
    update(dirtyRegion());
}

void EndlessFloatLayer::setPieceShape()
{
    m_liftFaceKey = m_piece ? liftFaceKey(*m_piece, m_cell, m_symbols) : QString();
}

QPointF EndlessFloatLayer::shownPointer(double now) const
{
    return {m_x.value(now), m_y.value(now)};
}

QRectF EndlessFloatLayer::pieceRect(double now) const
{
    if (!m_piece)
        return {};
    const QSizeF size(double(m_piece->width()) * m_cell, double(m_piece->height()) * m_cell);
    const QPointF centre = shownPointer(now) - QPointF(0, EndlessSession::LIFT_CELLS * m_cell);
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void EndlessFloatLayer::setPopup(const std::optional<EndlessSession::Popup>& popup)
{
    const double now = m_timeline.now();
    if (popupId() == (popup ? std::optional(popup->id) : std::nullopt))
        return;
    setPopupsAside();
    for (ShownPopup& shown : m_popups)
        shown.presence.animateTo(0, now, POPUP_OUT);
    if (popup) {
        auto lines = EndlessPopup::lines(popup->praise, popup->points, popup->combo);
        const double height = EndlessPopup::stackHeight(lines);
        double widest = 0;
        for (const EndlessPopup::Line& line : lines)
            widest = std::max(widest, kit::lineSize(line.text, line.style).width());
        m_popups.push_back({popup->id, std::move(lines), height, widest, kit::AnimatedValue(0), QImage()});
        m_popups.back().presence.animateTo(1, now, POPUP_IN);
    }
    if (kit::reduceMotion()) {
        std::erase_if(m_popups, [](const ShownPopup& s) { return s.presence.target() == 0; });
        for (ShownPopup& shown : m_popups)
            shown.presence.set(1);
    }
    setPopupsAside();
    prepareSprites(now);
    wake();
}

std::optional<std::uint64_t> EndlessFloatLayer::popupId() const
{
    if (m_popups.empty() || m_popups.back().presence.target() == 0)
        return std::nullopt;
    return m_popups.back().id;
}

// The piece, its shadow and its enlargement are one picture, drawn once and laid down wherever the piece
// goes: on whole pixels, where a piece drawn afresh at each step would blur and blend its shadows anew.
void EndlessFloatLayer::paintPiece(QPainter& p, double now) const
{
    if (!m_piece)
        return;
    const QPointF at = pieceRect(now).topLeft();
    const EndlessPiece& piece = *m_piece;
    kit::paintByRect(p, pieceArea(now), [&] {
        p.translate(at);
        m_liftFace.paint(
            p, liftRoom(piece, m_cell), m_liftFaceKey,
            [&](QPainter& q) { drawLifted(q, piece, m_cell, m_symbols); }, m_liftFaceKey);
    });
}

void EndlessFloatLayer::prepareLift(std::vector<EndlessPiece> pieces, double cell, bool symbols)
{
    if (pieces == m_lastPrepared && cell == m_prepareCell && symbols == m_prepareSymbols)
        return;
    m_lastPrepared = pieces;
    m_prepareCell = cell;
    m_prepareSymbols = symbols;
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.drop(this);
    for (const EndlessPiece& piece : pieces) {
        ahead.add(this, [this, piece] { prepareLifted(piece); });
        ahead.add(this, [this, piece] { prepareGhost(piece); });
    }
}

// A scratch picture of the layer's scale: what is drawn on it is kept by what it shows, wherever it is
// drawn later.
QImage EndlessFloatLayer::scratch() const
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    return image;
}

// The piece lifted: its picture, as paintPiece takes it.
void EndlessFloatLayer::prepareLifted(const EndlessPiece& piece) const
{
    const double cell = m_prepareCell;
    const bool symbols = m_prepareSymbols;
    kit::FaceCache::drawShared(devicePixelRatioF(), liftRoom(piece, cell), liftFaceKey(piece, cell, symbols),
                               [&](QPainter& q) { drawLifted(q, piece, cell, symbols); });
}

// The ghost the board shows where the piece would land.
void EndlessFloatLayer::prepareGhost(const EndlessPiece& piece)
{
    QImage image = scratch();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ghostArt({piece.cells().begin(), piece.cells().end()}, int(piece.color), m_prepareCell).paint(p, {});
    ++m_liftsPrepared;
}

void EndlessFloatLayer::paintPopup(QPainter& p, const ShownPopup& shown, double now) const
{
    const double presence = std::clamp(shown.presence.value(now), 0.0, 1.0);
    if (presence <= 0.001)
        return;
    const QPointF centre(width() / 2.0, height() / 2.0 - POPUP_RISE);
    const double scale = POPUP_FROM_SCALE + (1 - POPUP_FROM_SCALE) * presence;
    if (!shown.sprite.isNull()) {
        kit::paintInBands(p, popupArea(shown), [&] {
            p.setOpacity(presence);
            // At rest the picture lies on the pixels it was drawn on, which gives the lines' own pixels.
            if (presence < 1) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.translate(centre);
                p.scale(scale, scale);
                p.translate(-centre);
            }
            p.drawImage(popupArea(shown).boundingRect().topLeft(), shown.sprite);
        });
        return;
    }
    p.save();
    p.setOpacity(presence);
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
    paintPopupLines(p, shown);
    p.restore();
}

// The lines at their full size, centred across the layer.
void EndlessFloatLayer::paintPopupLines(QPainter& p, const ShownPopup& shown) const
{
    p.translate(width() / 2.0, height() / 2.0 - POPUP_RISE);
    EndlessPopup::paintLines(p, shown.lines, -width() / 2.0, -shown.height / 2, width());
}

QImage EndlessFloatLayer::sprite(const ShownPopup& shown) const
{
    const QRect area = popupArea(shown).boundingRect();
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    kit::paintInBands(p, QRegion(area), [&] { paintPopupLines(p, shown); });
    return image;
}

void EndlessFloatLayer::prepareSprites(double now)
{
    const qreal ratio = devicePixelRatioF();
    for (ShownPopup& shown : m_popups) {
        if (!shown.presence.animating(now) && shown.presence.value(now) <= 0) {
            shown.sprite = QImage();
            continue;
        }
        const QSize size = (QSizeF(popupArea(shown).boundingRect().size()) * ratio).toSize();
        if (shown.sprite.size() != size || shown.sprite.devicePixelRatio() != ratio)
            shown.sprite = sprite(shown);
    }
}

void EndlessFloatLayer::paintLayer(QPainter& p, double now) const
{
    paintPiece(p, now);
    for (const ShownPopup& shown : m_popups)
        paintPopup(p, shown, now);
}

bool EndlessFloatLayer::busy(double now) const
{
    if (m_x.animating(now) || m_y.animating(now))
        return true;
    return std::any_of(m_popups.begin(), m_popups.end(),
                       [now](const ShownPopup& s) { return s.presence.animating(now); });
}

QRegion EndlessFloatLayer::pieceArea(double now) const
{
    if (!m_piece)
        return {};
    // A cell all round holds the lift, the shadow below and the slight enlargement.
    return pieceRect(now).adjusted(-m_cell, -m_cell, m_cell, m_cell).toAlignedRect();
}

QRegion EndlessFloatLayer::popupArea(const ShownPopup& shown) const
{
    const double half = shown.height / 2 + POPUP_MARGIN;
    const double centre = height() / 2.0 - POPUP_RISE;
    // A line wider than the layer is drawn smaller, to fit.
    const double halfWidth = std::min(shown.width, double(width())) / 2 + POPUP_MARGIN;
    return QRectF(width() / 2.0 - halfWidth, centre - half, 2 * halfWidth, 2 * half).toAlignedRect();
}

void EndlessFloatLayer::setPopupsAside()
{
    for (const ShownPopup& shown : m_popups)
        m_pending += popupArea(shown);
}

QRegion EndlessFloatLayer::dirtyRegion()
{
    const double now = m_timeline.now();
    QRegion dirty = std::exchange(m_pending, QRegion()) | m_paintedPiece | pieceArea(now);
    // A popup that moved since the last paint is drawn again, up to the frame that shows it at rest.
    for (const ShownPopup& shown : m_popups) {
        if (shown.presence.animating(m_paintedAt) || shown.presence.animating(now))
            dirty += popupArea(shown);
    }
    return dirty;
}

void EndlessFloatLayer::wake()
{
    update(dirtyRegion());
    if (busy(m_timeline.now()))
        m_timeline.setPaused(false);
}

void EndlessFloatLayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    m_paintedPiece = pieceArea(now);
    m_paintedAt = now;
    prepareSprites(now);
    paintLayer(p, now);
}

} // namespace blocks
