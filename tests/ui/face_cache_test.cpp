// Cached widget faces cost their pixels: a face drawn once and kept does not also keep the painter's
// working buffers, which for the hundreds of faces of a long session would add up to megabytes.
#include "ui/kit/face_cache.h"
#include "ui/kit/shapes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void paintFace(kit::FaceCache& face, int seed)
{
    QImage target(80, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    face.paint(p, QRectF(0, 0, 64, 64), QString::number(seed), [](QPainter& q) {
        const QPainterPath body = kit::continuousRoundedRect(QRectF(4, 4, 56, 56), 12);
        q.fillPath(body, Qt::red);
        q.strokePath(body, QPen(Qt::black, 3));
    });
}

TEST(FaceCache, AKeptFaceCostsItsPixelsAndNotItsPainter)
{
    constexpr int FACES = 300;
    constexpr std::size_t PIXEL_BYTES = 64 * 64 * 4;
    kit::FaceCache warmUp;
    paintFace(warmUp, -1);
    std::vector<std::unique_ptr<kit::FaceCache>> faces;
    faces.reserve(FACES);
    const std::size_t before = heapInUse();
    for (int i = 0; i < FACES; ++i) {
        faces.push_back(std::make_unique<kit::FaceCache>());
        paintFace(*faces.back(), i);
    }
    const std::size_t grown = heapInUse() - before;
    EXPECT_LT(grown, FACES * PIXEL_BYTES * 5 / 4) << "kept faces hold more than their pixels";
}

} // namespace

#endif
