// Drawing a level's board ahead, one step an event-loop turn.
#include "ui/puzzle/board_warmup.h"

#include "engine/rules.h"
#include "ui/kit/draw_ahead.h"
#include "ui/puzzle/block_painter.h"
#include "ui/puzzle/board_base_painter.h"
#include "ui/puzzle/fixture_painter.h"
#include "ui/theme/block_art.h"

#include <QPainter>
#include <utility>

namespace puzzle {
namespace {

// Room between steps for the frames of what is on screen.
constexpr int STEP_GAP_MS = 4;

} // namespace

BoardWarmup::BoardWarmup(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BoardWarmup::step);
}

BoardWarmup::~BoardWarmup() = default;

// The timed path: begin() leaves m_soon false, so each step waits on m_timer, first for the given
// delay and then for the gap between steps.
void BoardWarmup::start(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols,
                        int delay)
{
    begin(level, geometry, scale, symbols);
    schedule(delay);
}

void BoardWarmup::startSoon(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols,
                            std::function<bool()> wanted)
{
    // begin() runs stop(), which clears m_soon and m_wanted, so both are set after it and before
    // the first schedule().
    begin(level, geometry, scale, symbols);
    m_soon = true;
    m_wanted = std::move(wanted);
    schedule(0);
}

// Call this after startSoon(), since starting a run clears the request through stop(). The request
// is only stored here; step() acts on it.
void BoardWarmup::keepSpare(QSize pixels, qreal scale, std::function<void(QImage)> keep)
{
    m_sparePixels = pixels;
    m_spareScale = scale;
    m_keepSpare = std::move(keep);
}

void BoardWarmup::begin(const Level& level, const BoardGeometry& geometry, qreal scale, bool symbols)
{
    stop();
    m_rules = std::make_unique<Rules>(level);
    m_state = m_rules->initialState();
    m_geometry = geometry;
    m_symbols = symbols;
    // One pixel is enough because what is drawn here is thrown away; its device pixel ratio gives
    // the painters the screen's scale.
    m_scratch = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    m_scratch.setDevicePixelRatio(scale);
    m_next = 0;
}

void BoardWarmup::schedule(int delay)
{
    // On this path the delay is not used: the shared queue decides when the next step runs.
    if (m_soon)
        kit::DrawAhead::shared().add(
            this, [this] { step(); }, true);
    else
        m_timer.start(delay);
}

void BoardWarmup::stop()
{
    m_timer.stop();
    // m_soon still tells here whether the queue may hold a step, so it is cleared only afterwards.
    if (m_soon)
        kit::DrawAhead::shared().drop(this);
    m_soon = false;
    m_wanted = {};
    m_keepSpare = {};
    m_spare.reset();
    // Without rules there is no run, and a step that still arrives returns at once.
    m_rules.reset();
}

void BoardWarmup::step()
{
    if (!m_rules)
        return;
    // Asked again before every step, so a run ends midway once its pictures are no longer wanted,
    // and the spare request goes with it.
    if (m_wanted && !m_wanted())
        return stop();
    const int blocks = m_rules->blockCount();
    // With P base steps and 5 blocks there are P + 7 steps: 0 to P - 1 the base, P the bars and
    // fountains, P + 1 to P + 5 blocks 0 to 4, and P + 6 the spare.
    const int steps = BoardBasePainter::PREPARE_STEPS + 1 + blocks + 1;
    bool done = true;
    if (m_next == steps - 1) {
        done = takeSpare();
    } else {
        QPainter p(&m_scratch);
        p.setRenderHint(QPainter::Antialiasing);
        const int fixtures = BoardBasePainter::PREPARE_STEPS;
        if (m_next < fixtures) {
            done = BoardBasePainter::prepare(p, m_geometry, *m_rules, m_symbols, m_next);
        } else if (m_next == fixtures) {
            // The worker has the base's pictures in hand by now; the spare comes after them.
            askSpare();
            FixturePainter::paintBars(p, m_geometry, *m_rules, m_state);
            FixturePainter::paintFountains(p, m_geometry, *m_rules, m_state, m_symbols);
        } else if (m_state.onBoard(m_next - fixtures - 1)) {
            BlockPainter::artOf(*m_rules, m_state, m_next - fixtures - 1, m_geometry.cell, m_symbols)
                .paint(p, {});
        }
    }
    // A step whose picture is still being made on the worker is run again after the gap.
    if (!done || ++m_next < steps)
        schedule(STEP_GAP_MS);
    else
        stop();
}

void BoardWarmup::askSpare()
{
    if (m_keepSpare && !m_spare.pending())
        m_spare.start([pixels = m_sparePixels, scale = m_spareScale] {
            return kit::PictureAside::blank(pixels, scale);
        });
}

bool BoardWarmup::takeSpare()
{
    if (!m_keepSpare)
        return true;
    // Starts the spare if it was requested after the fixtures step had passed; one already pending
    // is left alone.
    askSpare();
    QImage spare = m_spare.take();
    if (spare.isNull())
        return false;
    // The callback is emptied as it is called, so a spare is handed over once per request.
    std::exchange(m_keepSpare, {})(std::move(spare));
    return true;
}

} // namespace puzzle
