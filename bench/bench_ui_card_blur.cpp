// What a blurred screen under a card costs on a frame where the board under it moves: the column of a
// 760 × 900 window blurred again, as Qt blurs (a halved copy and two turned copies made for each blur)
// and as the kept blur does (the same pixels in buffers it keeps), with the game's policy for picture
// buffers. The time is this thread's processor time for one blur.
#include "bench/offscreen_main.h"
#include "ui/kit/exp_blur.h"

#include <QPainter>
#include <benchmark/benchmark.h>

Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                   int transposed = 0);

namespace {

// The blur's reach for the game's radius of 3 with the quality passes, and the column it covers.
constexpr qreal REACH = 7.5;
const QSize COLUMN(778, 895);

QImage column()
{
    QImage source(COLUMN, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    QPainter p(&source);
    p.fillRect(QRect(QPoint(9, 9), COLUMN - QSize(18, 18)), QColor(40, 60, 120, 220));
    p.fillRect(QRect(60, 160, 640, 560), QColor(200, 140, 60));
    return source;
}

void BM_CardBlur(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    const QImage source = column();
    QImage out(COLUMN + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    kit::ExpBlur blur;
    for (auto _ : state) {
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.translate(8, 8);
        if (kept) {
            blur.draw(p, source, REACH, true);
        } else {
            QImage work = source;
            qt_blurImage(&p, work, REACH, true, false);
        }
        p.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

} // namespace

BENCHMARK(BM_CardBlur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
