// Large pictures keep their buffers apart from the heap, also after many have come and gone.
#include "ui/kit/image_buffers.h"

#include <QImage>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <cstdint>
#include <malloc.h>
#include <unistd.h>

namespace {

// The main heap ends at the program break; a buffer of its own is mapped elsewhere, above it. Asked of
// the buffer itself, so buffers other threads map or free meanwhile do not count.
bool onTheHeap(const QImage& image)
{
    return reinterpret_cast<std::uintptr_t>(image.constBits()) < reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// The allocator's own policy raises its threshold each time a mapped buffer is freed, so the next
// full-window image of that size lands on the heap, where a freed one is never given back.
TEST(ImageBuffers, AFullWindowImageIsMappedApartAlsoAfterOthersWereFreed)
{
    kit::keepLargeBuffersApart();
    // The heap keeps some free room at its top for a frame's passing buffers, and whatever ran before
    // (other tests, threads) decides how much is there now; given back first, the room is the same on
    // every run, however busy the machine was.
    malloc_trim(0);
    for (int round = 0; round < 3; ++round) {
        QImage window(760, 900, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::transparent);
        EXPECT_FALSE(onTheHeap(window)) << round;
    }
    QImage small(64, 64, QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(onTheHeap(small));
}

// A card fading in is drawn through a picture of its own size, made as it comes and dropped as it stands;
// on the heap the next card's picture reuses the pages the last one touched, where a mapping of its own
// would fault each of them in again on the card's first frame.
TEST(ImageBuffers, ACardsPictureStaysOnTheHeap)
{
    kit::keepLargeBuffersApart();
    malloc_trim(0);
    for (int round = 0; round < 2; ++round) {
        QImage card(456, 620, QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::transparent);
        EXPECT_TRUE(onTheHeap(card)) << round;
    }
}

} // namespace
#endif
