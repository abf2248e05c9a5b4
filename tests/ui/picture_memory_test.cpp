// Large pictures' buffers handed on to the next picture, so a new board's pictures touch pages already
// mapped in.
#include "ui/kit/image_buffers.h"
#include "ui/kit/picture_memory.h"

#include <QImage>
#include <gtest/gtest.h>

using kit::PictureMemory;

namespace {

// A board's base on a dense screen, and one of a wider board.
const QSize BASE(1420, 1350);
const QSize WIDER(1520, 1400);

TEST(PictureMemory, ThePictureAfterALargeOneGoesIsMadeOnItsBuffer)
{
    PictureMemory::clear();
    const uchar* first = nullptr;
    {
        QImage base = PictureMemory::picture(BASE, 2);
        base.fill(Qt::red);
        first = base.constBits();
        EXPECT_EQ(base.devicePixelRatio(), 2);
        EXPECT_EQ(base.format(), QImage::Format_ARGB32_Premultiplied);
    }
    EXPECT_EQ(PictureMemory::keptBuffers(), 1);
    // A board of another shape comes next: its picture, a little larger, still fits.
    const QImage next = PictureMemory::picture(WIDER, 2);
    EXPECT_EQ(next.constBits(), first);
    EXPECT_EQ(PictureMemory::keptBuffers(), 0);
}

// Copies of the picture share its buffer: it is handed back when the last of them goes, not before.
TEST(PictureMemory, TheBufferComesBackWhenTheLastCopyGoes)
{
    PictureMemory::clear();
    QImage kept;
    {
        const QImage base = PictureMemory::picture(BASE, 2);
        kept = base;
    }
    EXPECT_EQ(PictureMemory::keptBuffers(), 0);
    const uchar* bits = kept.constBits();
    kept = QImage();
    EXPECT_EQ(PictureMemory::keptBuffers(), 1);
    EXPECT_EQ(PictureMemory::picture(BASE, 2).constBits(), bits);
}

TEST(PictureMemory, KeepsAFewBuffersAndSmallPicturesStayOnTheHeap)
{
    PictureMemory::clear();
    {
        std::vector<QImage> pictures;
        for (int i = 0; i < PictureMemory::KEPT_BUFFERS + 2; ++i)
            pictures.push_back(PictureMemory::picture(BASE, 2));
    }
    EXPECT_EQ(PictureMemory::keptBuffers(), PictureMemory::KEPT_BUFFERS);
    EXPECT_GE(PictureMemory::keptBytes(),
              qsizetype(PictureMemory::KEPT_BUFFERS) * BASE.width() * BASE.height() * 4);
    PictureMemory::clear();
    {
        const QImage card = PictureMemory::picture(QSize(300, 400), 2);
        ASSERT_LT(card.sizeInBytes(), qsizetype(kit::LARGE_BUFFER_BYTES));
    }
    EXPECT_EQ(PictureMemory::keptBuffers(), 0);
}

TEST(PictureMemory, ACopyHasTheSourcesPixelsAndRatio)
{
    QImage source(BASE, QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(2);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qPremultiply(qRgba(x % 256, y % 256, (x + y) % 256, (x * y) % 256)));
    const QImage copy = PictureMemory::copy(source);
    EXPECT_NE(copy.constBits(), source.constBits());
    EXPECT_EQ(copy.devicePixelRatio(), 2);
    EXPECT_TRUE(copy == source);
}

} // namespace
