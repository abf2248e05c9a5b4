// The memory of large pictures, kept for the next one as a picture goes. A large picture's buffer is
// mapped apart from the heap (image_buffers.h), and a fresh mapping faults in each of its pages as it is
// first touched: on a dense screen, a board's picture (8 MB) costs a new level's first frame more to map
// in than to draw. Pictures made here hand their buffer back when the last copy of them goes, and the
// next picture that fits in it is made there; a few buffers are kept, the oldest let go first.
#pragma once

#include <QImage>
#include <QSize>

namespace kit {

class PictureMemory {
  public:
    // Buffers kept for the next pictures: a board's base and its frame's as a level of another size
    // comes, each about 8 MB on a dense screen.
    static constexpr int KEPT_BUFFERS = 2;

    // A premultiplied picture of `pixels` at pixel ratio `scale`, on a kept buffer where one holds it (the
    // smallest that does), else on a fresh one; its pixels are whatever the buffer held. Pictures smaller
    // than a buffer of their own (LARGE_BUFFER_BYTES) come from the heap as usual. Any thread.
    static QImage picture(QSize pixels, qreal scale);
    // `source`'s pixels and ratio in such a picture.
    static QImage copy(const QImage& source);

    // The buffers kept now and their bytes.
    static int keptBuffers();
    static qsizetype keptBytes();
    // Lets the kept buffers go.
    static void clear();
};

} // namespace kit
