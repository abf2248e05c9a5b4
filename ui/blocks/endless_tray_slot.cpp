// Tray slots.
#include "ui/blocks/endless_tray_slot.h"

#include "engine/piece_library.h"
#include "session/localization.h"
#include "ui/blocks/endless_piece_art.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/draw_ahead.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/shapes.h"
#include "ui/theme/color_names.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace blocks {
namespace {

constexpr double WELL_RADIUS = 16;
constexpr double WELL_OPACITY = 0.28;
const kit::Animation SPRING_BACK = kit::Animation::springy(0.25, 0.8);

// "Red piece, cells: 4, 2 × 3": its colour, size and box.
QString pieceName(const EndlessPiece& piece)
{
    return theme::colorName(piece.color) + QLatin1Char(' ') + l10n::qtr("readerPiece") + QLatin1Char(' ') +
           QString::number(piece.cellCount) + QStringLiteral(", ") + QString::number(piece.width()) +
           QStringLiteral(" × ") + QString::number(piece.height());
}

// The shape itself, row by row from the top, a filled square for each cell: "■□ / ■□ / ■■".
QString pieceRows(const EndlessPiece& piece)
{
    QStringList rows;
    for (std::int64_t y = 0; y < piece.height(); ++y) {
        QString row;
        for (std::int64_t x = 0; x < piece.width(); ++x) {
            const auto cells = piece.cells();
            const bool filled =
                std::any_of(cells.begin(), cells.end(), [x, y](Cell c) { return c.x == x && c.y == y; });
            row += filled ? QChar(0x25A0) : QChar(0x25A1);
        }
        rows << row;
    }
    return rows.join(QStringLiteral(" / "));
}

} // namespace

EndlessTraySlot::EndlessTraySlot(int slot, QWidget* parent) : QWidget(parent), m_slot(slot), m_timeline(this)
{
    kit::setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(l10n::qtr("readerEmptySlot"));
    m_timeline.setPaused(true);
    connect(&m_timeline, &kit::Timeline::tick, this, [this](double now) {
        update();
        if (!m_faint.animating(now))
            m_timeline.setPaused(true);
    });
}

EndlessTraySlot::~EndlessTraySlot() = default;

void EndlessTraySlot::setPiece(const EndlessPiece* piece, double pieceCell, bool symbols)
{
    const bool same = piece && m_piece ? *piece == *m_piece : !piece && !m_piece;
    if (same && pieceCell == m_pieceCell && symbols == m_symbols)
        return;
    // A dragged piece leaves its slot when it is laid: the refill comes before the drag's end is told.
    const bool shownEmpty = !m_piece || m_faceDue || m_dragged;
    m_piece = piece ? std::make_unique<EndlessPiece>(*piece) : nullptr;
    m_pieceCell = pieceCell;
    m_symbols = symbols;
    setAccessibleName(piece ? pieceName(*piece) : l10n::qtr("readerEmptySlot"));
    setAccessibleDescription(piece ? pieceRows(*piece) : QString());
    kit::DrawAhead& ahead = kit::DrawAhead::shared();
    ahead.drop(this);
    // A refill brings three new pieces at once into emptied slots: their faces are drawn ahead, one an
    // event-loop turn, and the slots show them together once all are drawn, so that no frame draws three
    // pieces. Till then a slot shows its empty well, also where something over it repaints part of it.
    m_faceDue = shownEmpty && m_piece && isVisible() && !rect().isEmpty() &&
                !kit::FaceCache::sharedDrawn(devicePixelRatioF(), QRectF(rect()), sharedPieceKey());
    if (m_faceDue) {
        const auto drawAhead = [this] { drawPieceAhead(); };
        return ahead.add(this, drawAhead, true);
    }
    // A piece shown at once (as the screen comes, sliding in) is drawn ahead too if it can be: the frame
    // that shows it then only lays it down, and one coming sooner draws it as before.
    if (m_piece && !rect().isEmpty() &&
        !kit::FaceCache::sharedDrawn(devicePixelRatioF(), QRectF(rect()), sharedPieceKey()))
        ahead.add(this, [this] { warmPiece(); });
    update();
    // This slot may have been the last the others waited for.
    showDrawnAhead();
}

// Slots whose new piece is drawn ahead but not shown yet.
std::vector<QPointer<EndlessTraySlot>>& EndlessTraySlot::unshown()
{
    static std::vector<QPointer<EndlessTraySlot>> slots;
    return slots;
}

void EndlessTraySlot::drawPieceAhead()
{
    warmPiece();
    unshown().push_back(this);
    showDrawnAhead();
}

void EndlessTraySlot::warmPiece()
{
    kit::FaceCache::drawShared(devicePixelRatioF(), QRectF(rect()), sharedPieceKey(),
                               [this](QPainter& q) { drawPiece(q); });
}

// Shows the pieces drawn ahead, once no slot's piece is still waiting to be drawn.
void EndlessTraySlot::showDrawnAhead()
{
    if (kit::DrawAhead::shared().soonWaiting())
        return;
    for (const QPointer<EndlessTraySlot>& slot : std::exchange(unshown(), {}))
        if (slot) {
            slot->m_faceDue = false;
            slot->update();
        }
}

QString EndlessTraySlot::pieceKey() const
{
    return shapeKey(*m_piece) +
           QStringLiteral("|%1|%2|%3").arg(m_piece->color).arg(m_pieceCell).arg(m_symbols);
}

// Pieces come back in the same shapes and colours: a slot shows a face another slot drew before.
QString EndlessTraySlot::sharedPieceKey() const
{
    return QStringLiteral("tray|") + pieceKey();
}

void EndlessTraySlot::drawPiece(QPainter& q) const
{
    const theme::BlockArt art = pieceArt(*m_piece, m_pieceCell, m_symbols);
    kit::paintInBands(q, rect(), [&] { art.paintCentred(q, QRectF(rect())); });
}

void EndlessTraySlot::setDragged(bool dragged, bool springBack)
{
    if (dragged == m_dragged)
        return;
    m_dragged = dragged;
    const double target = dragged ? 1 : 0;
    if (dragged || !springBack) {
        m_faint.set(target);
    } else {
        m_faint.animateTo(target, m_timeline.now(), SPRING_BACK);
        m_timeline.setPaused(false);
    }
    update();
}

double EndlessTraySlot::faintness() const
{
    return m_faint.value(m_timeline.now());
}

void EndlessTraySlot::paintSlot(QPainter& p, double now) const
{
    const QRectF well = QRectF(rect());
    m_wellFace.paint(p, well, QStringLiteral("well"), [&](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(0, 0, 0, int(255 * WELL_OPACITY)));
        kit::paintInBands(q, rect(), [&] { q.drawPath(kit::continuousRoundedRect(well, WELL_RADIUS)); });
    });
    if (!m_piece || m_faceDue)
        return;
    const double f = m_faint.value(now);
    const double scale = 1 + (DRAGGED_SCALE - 1) * f;
    p.save();
    p.setOpacity(1 + (DRAGGED_OPACITY - 1) * f);
    p.translate(well.center());
    p.scale(scale, scale);
    p.translate(-well.center());
    m_pieceFace.paint(
        p, well, pieceKey(), [this](QPainter& q) { drawPiece(q); }, sharedPieceKey());
    p.restore();
}

void EndlessTraySlot::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double now = m_timeline.now();
    kit::paintInBands(p, event->region(), [&] { paintSlot(p, now); });
}

void EndlessTraySlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    Q_EMIT dragMoved(m_slot, event->position());
}

void EndlessTraySlot::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        Q_EMIT dragMoved(m_slot, event->position());
}

void EndlessTraySlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    Q_EMIT dragReleased(m_slot, event->position());
}

} // namespace blocks
