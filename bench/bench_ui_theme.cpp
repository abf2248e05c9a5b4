// Painting cost of the theme: a board's worth of blocks (16 blocks of one to
// four cells at 56 points per cell, symbols on) offscreen in each look, plus
// the candy body of a button, the look's full-window backdrop, and the seniors'
// wood laid over a card at device pixel ratio 1 and 2.
#include "bench/offscreen_main.h"
#include "session/look.h"
#include "ui/kit/fonts.h"
#include "ui/theme/backdrop.h"
#include "ui/theme/block_art.h"
#include "ui/theme/candy.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace {

// Builds the 16 blocks by walking the five shapes in turn, so i = 7 gets shape 2, the column of
// three cells. The result depends on nothing outside, so each look is timed on the same board.
std::vector<theme::BlockArt> boardBlocks()
{
    const std::vector<std::vector<Cell>> shapes = {{{0, 0}},
                                                   {{0, 0}, {1, 0}},
                                                   {{0, 0}, {0, 1}, {0, 2}},
                                                   {{0, 0}, {1, 0}, {0, 1}},
                                                   {{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    std::vector<theme::BlockArt> blocks;
    for (int i = 0; i < 16; ++i) {
        theme::BlockArt b;
        b.cells = shapes[std::size_t(i) % shapes.size()];
        b.color = i;
        b.cell = 56;
        b.symbols = true;
        // Of the indices 0 to 15 this picks 3 and 10.
        b.frozen = i % 7 == 3;
        // Picks 1, 6 and 11, which are also the blocks given shape 1, the two cells side by side,
        // so the lock runs along the block.
        if (i % 5 == 1)
            b.lock = Axis::horizontal;
        blocks.push_back(b);
    }
    return blocks;
}

void BM_BoardOfBlocks(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    const auto blocks = boardBlocks();
    QImage image = screenImage(QSize(8 * 56, 8 * 56));
    for (auto _ : state) {
        // Without the fill, translucent edges would pile up over the previous iteration's picture;
        // its cost is part of the measured time.
        image.fill(Qt::transparent);
        QPainter p(&image);
        // Steps of 112 points are two cells, so four blocks a row and four rows span the 448
        // points of the image.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            blocks[i].paint(p, QPointF(qreal(i % 4) * 112, qreal(i / 4) * 112));
    }
    // Counts blocks rather than boards, so the reported rate is blocks per second.
    state.SetItemsProcessed(state.iterations() * qint64(blocks.size()));
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_BoardOfBlocks)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_CandyButton(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    QImage image = screenImage(QSize(240, 80));
    const theme::Candy candy{QColor(53, 195, 90), 18, false};
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        candy.paint(p, QRectF(10, 10, 220, 50));
    }
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_CandyButton)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_CachedBackdrop(benchmark::State& state)
{
    setCurrentLook(static_cast<Look>(state.range(0)));
    QImage image = screenImage(QSize(760, 900), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        // The rectangle is in points, not pixels: at `--dpr=2` the image holds 1520 × 1800 pixels,
        // but this stays 760 × 900.
        theme::paintLookBackdropCached(p, QRectF(QPointF(), image.deviceIndependentSize()));
    }
    state.SetLabel(std::string(looks::rawValue(currentLook())));
}
BENCHMARK(BM_CachedBackdrop)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The walnut grain multiplied over a card of 700 × 150 points, as each framed card and board paints it.
void BM_WoodOverCard(benchmark::State& state)
{
    setCurrentLook(Look::seniors);
    const qreal dpr = qreal(state.range(0));
    // The ratio comes from the benchmark's argument instead of the screen, so one run compares
    // both: 760 × 200 pixels at 1, 1520 × 400 at 2.
    QImage image(int(760 * dpr), int(200 * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainterPath card;
    card.addRoundedRect(QRectF(30, 25, 700, 150), 24, 24);
    for (auto _ : state) {
        // Restores the plain card colour, so that no iteration lays grain over the grain of the
        // one before.
        image.fill(QColor(90, 60, 40));
        QPainter p(&image);
        theme::paintWoodOver(p, card, QStringLiteral("walnut"), 0.75);
    }
    state.SetLabel("dpr " + std::to_string(state.range(0)));
}
BENCHMARK(BM_WoodOverCard)->DenseRange(1, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
