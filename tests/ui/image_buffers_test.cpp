// Large pictures keep their buffers apart from the heap, also after many have come and gone.
#include "ui/kit/image_buffers.h"

#include <QImage>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

std::size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

// The allocator's own policy raises its threshold each time a mapped buffer is freed, so the next
// full-window image of that size lands on the heap, where a freed one is never given back.
TEST(ImageBuffers, AFullWindowImageIsMappedApartAlsoAfterOthersWereFreed)
{
    kit::keepLargeBuffersApart();
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = mappedBytes();
        QImage window(760, 900, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::transparent);
        EXPECT_GE(mappedBytes(), before + std::size_t(window.sizeInBytes())) << round;
    }
}

} // namespace
#endif
