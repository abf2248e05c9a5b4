// The board widget: layout, layers, animation bookkeeping and pointer input.
#include "ui/puzzle/board_view.h"

#include "engine/level_bank.h"
#include "session/app_settings.h"
#include "session/localization.h"
#include "session/look.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/paint_bands.h"
#include "ui/kit/style_source.h"
#include "ui/puzzle/block_painter.h"
#include "ui/puzzle/board_accessible.h"
#include "ui/puzzle/combo_badge.h"
#include "ui/puzzle/fixture_painter.h"
#include "ui/puzzle/leaving_effect.h"
#include "ui/puzzle/rocket_fly.h"
#include "ui/puzzle/spark_burst.h"

#include <QAccessible>
#include <QGraphicsEffect>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

namespace puzzle {
namespace {

constexpr double PULSE_SECONDS = 0.9;
constexpr qreal GLOW_ON = 0.85;

} // namespace

BoardView::BoardView(GameSession& session, AppSettings& settings, QWidget* parent)
    : QWidget(parent), m_session(&session), m_settings(settings), m_gesture(session), m_timeline(this),
      m_breath(this, BREATH_FRAME)
{
    kit::installInterface<BoardView, BoardAccessible>();
    setAccessibleName(l10n::qtr("boardLabel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_motion.reset(session);
    m_glow.resize(session.level().gates.size(), kit::AnimatedValue(0));
    m_shake.follow(session.shake(), settings.calm(), 0);
    m_pop.follow(session.bigClear(), settings.calm(), 0);
    connect(&session, &GameSession::stateChanged, this, &BoardView::onPositions);
    connect(&session, &GameSession::dragChanged, this, &BoardView::onPositions);
    connect(&session, &GameSession::leavingChanged, this, &BoardView::onLeaving);
    connect(&session, &GameSession::shakeChanged, this, &BoardView::onJolts);
    connect(&session, &GameSession::bigClearChanged, this, &BoardView::onJolts);
    // Only the fields the board draws; the clock's ticks do not repaint it.
    for (auto signal : {&GameSession::phaseChanged, &GameSession::hintChanged, &GameSession::armedChanged,
                        &GameSession::ufoPickChanged, &GameSession::comboChanged})
        connect(&session, signal, this, &BoardView::wake);
    connect(&session, &GameSession::phaseChanged, this, &BoardView::warmUpNextLevel);
    connect(&settings, &AppSettings::calmChanged, this, &BoardView::onJolts);
    connect(&settings, &AppSettings::symbolsChanged, this, &BoardView::wake);
    m_timeline.setPaused(true);
    m_timeline.setDirtyRegion([this] { return frameRegion(std::exchange(m_wholeNextFrame, false)); });
    m_breath.setPaused(true);
    m_breath.setDirtyRegion([this] { return frameRegion(false); });
}

// What a frame redraws: the breathing rectangles over the kept ground when only they move, else everything.
BoardView::~BoardView()
{
    dropRest();
}

QRegion BoardView::frameRegion(bool whole)
{
    m_breathing = whole ? QRegion() : breathingRegion(m_timeline.now());
    if (!m_breathing.isEmpty())
        m_ground.beforeFrame();
    return m_breathing;
}

// Anything that moves runs the frame clock at every frame; a board that only breathes runs the slower one.
void BoardView::pace(double now)
{
    const bool moves = m_wholeNextFrame || moving(now);
    m_timeline.setPaused(!moves);
    m_breath.setPaused(moves || !breathing());
}

void BoardView::onPositions(GameSession::Animation tag)
{
    if (m_session)
        m_motion.sync(*m_session, tag, m_timeline.now());
    wake();
    // A block came or went: a screen reader reads the board's children again.
    int onBoard = 0;
    for (std::size_t i = 0; m_session && i < m_session->level().blocks.size(); ++i)
        onBoard += blockOnBoard(int(i)) ? 1 : 0;
    if (onBoard != m_blocksOnBoard && m_blocksOnBoard >= 0) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    m_blocksOnBoard = onBoard;
}

void BoardView::onLeaving()
{
    if (!m_session)
        return;
    const double now = m_timeline.now();
    QHash<QUuid, double> born;
    std::vector<bool> lit(m_glow.size(), false);
    for (const auto& item : m_session->leaving()) {
        born.insert(item.id, m_born.value(item.id, now));
        if (item.gate >= 0 && std::size_t(item.gate) < lit.size())
            lit[std::size_t(item.gate)] = true;
    }
    m_born = std::move(born);
    for (std::size_t k = 0; k < m_glow.size(); ++k) {
        const qreal target = lit[k] ? GLOW_ON : 0;
        if (m_glow[k].target() != target)
            m_glow[k].animateTo(target, now, kit::Animation::timing(kit::Ease::easeOut, 0.4));
    }
    wake();
}

void BoardView::onJolts()
{
    if (!m_session)
        return;
    const double now = m_timeline.now();
    m_shake.follow(m_session->shake(), m_settings.calm(), now);
    m_pop.follow(m_session->bigClear(), m_settings.calm(), now);
    wake();
}

void BoardView::wake()
{
    if (!m_session)
        return;
    m_still = QImage();
    dropRest();
    m_restFrames = 0;
    const double now = m_timeline.now();
    const auto& combo = m_session->combo();
    if (combo && (!m_comboBorn || m_comboBorn->first != combo->id))
        m_comboBorn = std::make_pair(combo->id, now);
    if (!combo)
        m_comboBorn.reset();
    if (BlockPainter::hintShown(*m_session)) {
        if (!m_hintBorn)
            m_hintBorn = now;
    } else {
        m_hintBorn.reset();
    }
    // While the board moves, the next frame draws the change with everything else that moves.
    if (moving(now))
        m_wholeNextFrame = true;
    else
        update();
    pace(now);
}

QPointF BoardView::cellCentre(double x, double y) const
{
    return m_geometry.origin + m_geometry.toBoard(QPointF(x + 0.5, y + 0.5));
}

QPointF BoardView::blockCentre(int block) const
{
    return blockRect(block).center();
}

QRectF BoardView::blockRect(int block) const
{
    const BlockDef& def = m_session->level().blocks[std::size_t(block)];
    const QPointF at = m_motion.position(block, m_timeline.now());
    const QPointF topLeft = m_geometry.origin + m_geometry.toBoard(at);
    return {topLeft, QSizeF(def.width() * m_geometry.cell, def.height() * m_geometry.cell)};
}

QRectF BoardView::doorRect(int door) const
{
    const GateDef& gate = m_session->level().gates[std::size_t(door)];
    return FixturePainter::doorStrip(m_geometry, gate).translated(m_geometry.origin);
}

bool BoardView::blockOnBoard(int block) const
{
    return m_session && block >= 0 && std::size_t(block) < m_session->level().blocks.size() &&
           m_session->state().onBoard(block);
}

qreal BoardView::highlightOpacity(double now) const
{
    if (m_settings.calm() || !m_pulseStart)
        return m_settings.calm() ? 0.95 : 0.25;
    const kit::Animation swing = kit::Animation::timing(kit::Ease::easeInOut, PULSE_SECONDS).repeating(true);
    return 0.25 + 0.7 * swing.progress(now - *m_pulseStart);
}

qreal BoardView::doorGlow(int door, double now) const
{
    return door >= 0 && std::size_t(door) < m_glow.size() ? m_glow[std::size_t(door)].value(now) : 0;
}

bool BoardView::busy(double now) const
{
    return moving(now) || breathing();
}

bool BoardView::moving(double now) const
{
    if (!m_session)
        return false;
    if (m_motion.animating(now) || !m_session->leaving().empty() || m_session->combo() ||
        m_shake.running(now) || m_pop.running(now))
        return true;
    for (const auto& glow : m_glow) {
        if (glow.animating(now))
            return true;
    }
    return false;
}

// A lit block breathes while the game is played; under a pause or a result card it holds still.
bool BoardView::breathing() const
{
    if (!m_session)
        return false;
    const bool anyLit = m_session->ufoPick().has_value() || m_session->hint().has_value();
    if (anyLit && m_pulseStart && !m_settings.calm() && m_session->phase().isPlaying())
        return true;
    return BlockPainter::hintShown(*m_session) && !kit::reduceMotion();
}

// While only the lit blocks and the hint's ghost breathe, a frame redraws just them; anything else that
// moves redraws the whole board (an empty region).
QRegion BoardView::breathingRegion(double now) const
{
    if (!m_session || moving(now))
        return {};
    // What breathes reaches past its block by less than a tenth of a cell: the ring's edge, the ghost's
    // lifted face and its swell.
    const qreal room = 0.25 * m_geometry.cell;
    QRegion region;
    const auto add = [&region, room](const QRectF& r) {
        region += r.adjusted(-room, -room, room, room).toAlignedRect();
    };
    const auto& blocks = m_session->level().blocks;
    for (int i = 0; i < int(blocks.size()); ++i) {
        if (BlockPainter::lit(*m_session, i))
            add(blockRect(i));
    }
    if (BlockPainter::hintShown(*m_session)) {
        const PlanStep& step = *m_session->hint();
        const BlockDef& def = blocks[std::size_t(step.move.block)];
        const QPointF at = m_geometry.origin + m_geometry.toBoard(QPointF(step.move.x, step.move.y));
        add(QRectF(at, QSizeF(def.width() * m_geometry.cell, def.height() * m_geometry.cell)));
    }
    return region;
}

void BoardView::paintEffects(QPainter& p, double now)
{
    const bool symbols = m_settings.symbols();
    const auto& blocks = m_session->level().blocks;
    const auto& items = m_session->leaving();
    for (const auto& item : items)
        LeavingEffect::paint(p, m_geometry, item, blocks[std::size_t(item.block)], symbols,
                             now - m_born.value(item.id, now));
    if (!m_settings.calm()) {
        for (const auto& item : items)
            SparkBurst::paint(p, m_geometry, item, blocks[std::size_t(item.block)],
                              now - m_born.value(item.id, now));
    }
    for (const auto& item : items) {
        if (item.gate == GameSession::GATE_ROCKET)
            RocketFly::paint(p, m_geometry, item, blocks[std::size_t(item.block)],
                             now - m_born.value(item.id, now));
    }
    if (const auto& combo = m_session->combo(); combo && m_comboBorn) {
        const QPointF centre(m_geometry.boardWidth() * 0.5, m_geometry.boardHeight() * 0.42);
        ComboBadge::paint(p, centre, *combo, now - m_comboBorn->second);
    }
}

void BoardView::paintBoard(QPainter& p, double now)
{
    if (!m_session)
        return;
    const BoardGeometry& g = m_geometry;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(g.origin + QPointF(m_shake.value(now), 0));
    const qreal pop = m_pop.value(now);
    if (pop != 1) {
        const QPointF c(g.boardWidth() / 2, g.boardHeight() / 2);
        p.translate(c);
        p.scale(pop, pop);
        p.translate(-c);
    }
    paintStillLayers(p, now);
    paintMovingLayers(p, now);
    p.restore();
}

// Frame and floor, bars, fountains and the doors' glow: what stays put while only the hint breathes.
void BoardView::paintStillLayers(QPainter& p, double now)
{
    const GameSession& s = *m_session;
    const BoardGeometry& g = m_geometry;
    m_base.paint(p, g, s.rules(), m_settings.symbols());
    FixturePainter::paintBars(p, g, s.rules(), s.state());
    FixturePainter::paintFountains(p, g, s.rules(), s.state(), m_settings.symbols());
    std::vector<qreal> glow(m_glow.size());
    for (std::size_t k = 0; k < glow.size(); ++k)
        glow[k] = m_glow[k].value(now);
    FixturePainter::paintDoorGlows(p, g, s.rules(), glow);
    BlockPainter::paintHintPath(p, g, s);
}

void BoardView::paintMovingLayers(QPainter& p, double now, const QRectF& within)
{
    const GameSession& s = *m_session;
    const BoardGeometry& g = m_geometry;
    BlockPainter::Options options;
    options.within = within;
    options.symbols = m_settings.symbols();
    options.highlight = highlightOpacity(now);
    if (m_hintBorn)
        std::tie(options.ghostOpacity, options.ghostScale) =
            BlockPainter::ghostPulse(now - *m_hintBorn, kit::reduceMotion());
    BlockPainter::paintHintGhost(p, g, s, options);
    BlockPainter::paintBlocks(p, g, s, m_motion, options, now);
    paintEffects(p, now);
    BlockPainter::paintBotRing(p, g, s);
}

// The still layers over what lies under the board, taken on the first breathing frame after the board
// last changed or its ground did.
void BoardView::takeStill(double now)
{
    const qreal scale = devicePixelRatioF();
    const QImage* ground = m_ground.opaque() ? &m_ground.picture() : nullptr;
    const qint64 groundKey = ground ? ground->cacheKey() : 0;
    if (!m_still.isNull() && m_still.devicePixelRatio() == scale && m_still.size() == size() * scale &&
        m_stillGround == groundKey)
        return;
    m_stillGround = groundKey;
    dropRest();
    m_still = ground ? ground->copy() : QImage(size() * scale, QImage::Format_ARGB32_Premultiplied);
    m_still.setDevicePixelRatio(scale);
    if (!ground)
        m_still.fill(Qt::transparent);
    QPainter q(&m_still);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(m_geometry.origin);
    paintStillLayers(q, now);
}

// A frame in which only the hint and the lit blocks breathe: each of their rectangles is copied from the
// still picture and only the layers above it are drawn, in bands short enough that the raster engine
// fills each on this thread rather than sharing it out among its workers (which costs more than the fill).
void BoardView::paintBreathing(QPainter& p, double now, const QRegion& area)
{
    takeStill(now);
    const qreal scale = devicePixelRatioF();
    kit::paintInBands(p, area, [&] {
        const QRect strip = p.clipBoundingRect().toAlignedRect();
        p.drawImage(strip.topLeft(), m_still,
                    QRectF(QPointF(strip.topLeft()) * scale, QSizeF(strip.size()) * scale));
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(m_geometry.origin);
        paintMovingLayers(p, now, QRectF(strip).translated(-m_geometry.origin));
        p.restore();
    });
    m_ground.release();
}

// The board at rest under an effect, ready to be copied: the blur under a card renders the board anew on
// each frame of the card's fade. Drawn over a transparent picture at the widget's own pixels, it gives
// the pixels drawing it in place does, but for the bars' gradients, which the raster engine works out
// from the device's coordinates and may round a step apart in a few rows (blurred away under the card).
// A lit block's ring is drawn at the light of the moment, so the picture is taken again when that changes.
void BoardView::takeRest(double now)
{
    const qreal scale = devicePixelRatioF();
    const RestKey key{size() * scale, scale, qHashMulti(0, int(currentLook()), kit::styleSource().key()),
                      anyLit() ? highlightOpacity(now) : -1};
    if (!m_rest.isNull() && m_restKey == key)
        return;
    m_still = QImage();
    m_restKey = key;
    if (m_rest.size() != key.pixels && keptRest().size() == key.pixels)
        m_rest = std::exchange(keptRest(), QImage());
    if (m_rest.size() != key.pixels)
        m_rest = QImage(key.pixels, QImage::Format_ARGB32_Premultiplied);
    m_rest.setDevicePixelRatio(scale);
    m_rest.fill(Qt::transparent);
    QPainter q(&m_rest);
    paintBoard(q, now);
}

// The picture's memory outlives the board: touching a picture of a board's size for the first time costs
// more than a frame has, and the next level's board is most often the size of the last one.
QImage& BoardView::keptRest()
{
    static QImage kept;
    return kept;
}

void BoardView::dropRest()
{
    if (!m_rest.isNull())
        keptRest() = std::exchange(m_rest, QImage());
}

bool BoardView::underEffect() const
{
    for (const QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->graphicsEffect() && w->graphicsEffect()->isEnabled())
            return true;
    }
    return false;
}

bool BoardView::anyLit() const
{
    for (int i = 0; i < int(m_session->level().blocks.size()); ++i) {
        if (BlockPainter::lit(*m_session, i))
            return true;
    }
    return false;
}

void BoardView::paintRest(QPainter& p, double now, const QRegion& area)
{
    takeRest(now);
    const qreal scale = devicePixelRatioF();
    for (const QRect& rect : area)
        p.drawImage(rect.topLeft(), m_rest,
                    QRectF(QPointF(rect.topLeft()) * scale, QSizeF(rect.size()) * scale));
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double now = m_timeline.now();
    const QRegion breathing = std::exchange(m_breathing, QRegion());
    // A picture of the board at rest pays for its making from the second frame that draws the same board:
    // a card that shows as the board's last effect ends draws it once, and a fading one over and over.
    m_restFrames = m_session && !busy(now) && underEffect() ? m_restFrames + 1 : 0;
    if (m_session && !breathing.isEmpty() && (event->region() - breathing).isEmpty()) {
        paintBreathing(painter, now, event->region());
    } else if (m_restFrames > 1) {
        m_ground.paint(painter);
        paintRest(painter, now, event->region());
    } else {
        m_ground.paint(painter);
        paintBoard(painter, now);
    }
    pace(now);
}

void BoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_still = QImage();
    dropRest();
    relayout();
}

BoardGeometry BoardView::fitted(QSizeF size, int w, int h)
{
    // The frame's base and shadow reach below the board; keep room for them inside the widget.
    const QSizeF room(SHADOW_ROOM_X * 2, SHADOW_ROOM_TOP + SHADOW_ROOM_BOTTOM);
    BoardGeometry g = BoardGeometry::fit(size - room, w, h);
    g.origin += QPointF(SHADOW_ROOM_X, SHADOW_ROOM_TOP);
    return g;
}

void BoardView::relayout()
{
    if (m_session)
        m_geometry = fitted(QSizeF(size()), m_session->rules().width(), m_session->rules().height());
}

// The numbered level after a won one comes next on this screen's place, at this board's size: its board
// is drawn ahead while the card shows, so its first frame only copies pictures.
void BoardView::warmUpNextLevel()
{
    // The board's own level drawn ahead would take the place kept for the next one.
    m_firstFrame.stop();
    if (!m_session || m_session->phase().kind != GameSession::Phase::Kind::won) {
        m_warmup.stop();
        return;
    }
    const auto& levels = LevelBank::shared().levels();
    const std::int64_t next = m_session->number();
    if (m_session->isDaily() || next < 1 || next >= std::int64_t(levels.size()) || !isVisible())
        return;
    const Level& level = levels[std::size_t(next)];
    const QSize board = m_nextSize ? m_nextSize(level, next + 1) : size();
    m_warmup.start(level, fitted(QSizeF(board), int(level.width), int(level.height)), devicePixelRatioF(),
                   m_settings.symbols(), WARM_UP_DELAY_MS);
}

void BoardView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The highlight starts breathing the first time the board shows, unless calm.
    if (!m_pulseStart && !m_settings.calm())
        m_pulseStart = m_timeline.now();
    relayout();
    // Shown before its first frame, as its screen comes in: the board draws its own level ahead, so that
    // the frame that first shows it copies pictures. Once a frame has drawn the base, the rest is left.
    if (m_session && m_base.renders() == 0 && !size().isEmpty()) {
        m_firstFrame.startSoon(m_session->level(), m_geometry, devicePixelRatioF(), m_settings.symbols(),
                               [this] { return m_base.renders() == 0; });
        keepRestAhead();
    }
}

// The picture of the board at rest is taken as a card first comes over it (the walkthrough's from the
// first frame): its memory is made on the worker with the first frame's drawing, unless a picture of its
// size is kept already or a board leaving holds one it will keep.
void BoardView::keepRestAhead()
{
    const QSize pixels = size() * devicePixelRatioF();
    if (keptRest().size() == pixels)
        return;
    for (const BoardView* other : window()->findChildren<BoardView*>()) {
        if (other != this && other->m_rest.size() == pixels)
            return;
    }
    m_firstFrame.keepSpare(pixels, devicePixelRatioF(), [](QImage spare) {
        if (keptRest().size() != spare.size())
            keptRest() = std::move(spare);
    });
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_session)
        return;
    m_gesture.press(event->position(), m_geometry);
    event->accept();
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_session && (event->buttons() & Qt::LeftButton))
        m_gesture.move(event->position(), m_geometry);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_session)
        return;
    m_gesture.release(event->position(), m_geometry);
}

} // namespace puzzle
