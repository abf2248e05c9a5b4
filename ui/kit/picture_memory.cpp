// Large pictures' buffers handed on from one picture to the next.
#include "ui/kit/picture_memory.h"

#include "ui/kit/image_buffers.h"

#include <QMutex>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace kit {
namespace {

struct Buffer {
    uchar* data = nullptr;
    qsizetype bytes = 0;
};

// The kept buffers, oldest first. Never destroyed: a picture in a cache that outlives it hands its buffer
// back at exit.
struct Kept {
    QMutex mutex;
    std::deque<Buffer> buffers;
    qsizetype largest = 0; // the largest picture asked for yet
};

Kept& kept()
{
    static Kept* buffers = new Kept;
    return *buffers;
}

void handBack(void* info)
{
    auto* buffer = static_cast<Buffer*>(info);
    Kept& k = kept();
    {
        QMutexLocker lock(&k.mutex);
        k.buffers.push_back(*buffer);
        if (int(k.buffers.size()) > PictureMemory::KEPT_BUFFERS) {
            std::free(k.buffers.front().data);
            k.buffers.pop_front();
        }
    }
    delete buffer;
}

// The smallest kept buffer of at least `bytes`, taken out of the kept ones; a fresh one if none is.
Buffer bufferOf(qsizetype bytes)
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    auto best = k.buffers.end();
    for (auto it = k.buffers.begin(); it != k.buffers.end(); ++it) {
        if (it->bytes >= bytes && (best == k.buffers.end() || it->bytes < best->bytes))
            best = it;
    }
    if (best != k.buffers.end()) {
        const Buffer found = *best;
        k.buffers.erase(best);
        return found;
    }
    // Boards of other shapes in one window differ by a few tenths in their pictures' sizes: a fresh buffer
    // has room for a quarter more than the largest picture yet, so the next board's picture finds one kept
    // that holds it. The pages a picture leaves untouched are never mapped in.
    k.largest = std::max(k.largest, bytes);
    const qsizetype room = k.largest + k.largest / 4;
    return {static_cast<uchar*>(std::malloc(std::size_t(room))), room};
}

} // namespace

QImage PictureMemory::picture(QSize pixels, qreal scale)
{
    const qsizetype line = qsizetype(std::max(0, pixels.width())) * 4;
    const qsizetype bytes = line * std::max(0, pixels.height());
    QImage image;
    if (bytes < qsizetype(LARGE_BUFFER_BYTES)) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    } else {
        auto* buffer = new Buffer(bufferOf(bytes));
        if (!buffer->data) {
            delete buffer;
            return {};
        }
        image = QImage(buffer->data, pixels.width(), pixels.height(), line,
                       QImage::Format_ARGB32_Premultiplied, handBack, buffer);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

QImage PictureMemory::copy(const QImage& source)
{
    const QImage pixels = source.format() == QImage::Format_ARGB32_Premultiplied
                              ? source
                              : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage image = picture(pixels.size(), pixels.devicePixelRatio());
    const qsizetype line = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.constScanLine(y), std::size_t(line));
    return image;
}

int PictureMemory::keptBuffers()
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    return int(k.buffers.size());
}

qsizetype PictureMemory::keptBytes()
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    qsizetype bytes = 0;
    for (const Buffer& b : k.buffers)
        bytes += b.bytes;
    return bytes;
}

void PictureMemory::clear()
{
    Kept& k = kept();
    QMutexLocker lock(&k.mutex);
    for (const Buffer& b : k.buffers)
        std::free(b.data);
    k.buffers.clear();
}

} // namespace kit
