// Cached widget faces cost their pixels, and a face shared between widgets is the one each would draw: a face
// drawn once and kept does not also keep the painter's working buffers, which for the hundreds of faces of a
// long session would add up to megabytes.
#include "support.h"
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

namespace {

// A face shared between widgets is shown again only where it would be drawn the same: another language
// (whose face backs the rounded font) or another fraction of a pixel draws it anew. A widget's own face
// is kept as it moves.
TEST(FaceCache, ASharedFaceIsTakenOnlyWhereItWouldBeDrawnTheSame)
{
    QImage target(80, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&target);
    int drawn = 0;
    const auto paint = [&](kit::FaceCache& face, QRectF rect) {
        face.paint(
            p, rect, QStringLiteral("label"), [&](QPainter&) { ++drawn; }, QStringLiteral("shared-label"));
    };
    {
        uitest::LanguageScope language("en");
        kit::FaceCache first, second;
        paint(first, QRectF(0, 0, 40, 20));
        paint(second, QRectF(0, 0, 40, 20));
        EXPECT_EQ(drawn, 1);
        kit::FaceCache shifted;
        paint(shifted, QRectF(0.5, 0, 40, 20));
        EXPECT_EQ(drawn, 2);
    }
    uitest::LanguageScope language("ja");
    kit::FaceCache japanese;
    paint(japanese, QRectF(0, 0, 40, 20));
    EXPECT_EQ(drawn, 3);
    // A widget's own face that follows a finger keeps its picture wherever it goes.
    kit::FaceCache moving;
    for (qreal x : {10.0, 10.3, 11.6})
        moving.paint(p, QRectF(x, 4, 40, 20), QStringLiteral("ring"), [&](QPainter&) { ++drawn; });
    EXPECT_EQ(drawn, 4);
}

} // namespace
