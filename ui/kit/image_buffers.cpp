// The allocator's threshold for buffers of their own, fixed so it no longer rises as buffers are freed.
#include "ui/kit/image_buffers.h"

#include <QGuiApplication>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit {

namespace {

double areaOf(double deviceRatio)
{
    return std::max(1.0, deviceRatio * deviceRatio);
}

} // namespace

bool mappedApart(std::size_t bytes, double deviceRatio)
{
    return double(bytes) >= double(LARGE_BUFFER_BYTES) * areaOf(deviceRatio);
}

void keepLargeBuffersApart(double deviceRatio)
{
#if defined(__GLIBC__)
    // Setting the thresholds also stops glibc from raising them on each free of a mapped buffer, which
    // is what moved large images onto the heap.
    const double area = areaOf(deviceRatio);
    mallopt(M_MMAP_THRESHOLD, int(double(LARGE_BUFFER_BYTES) * area));
    mallopt(M_TRIM_THRESHOLD, int(double(KEPT_HEAP_BYTES) * area));
#endif
}

int pictureBudget(int units)
{
    const double ratio = qGuiApp ? std::max(1.0, qGuiApp->devicePixelRatio()) : 1.0;
    return int(std::min(double(units) * ratio * ratio, 1e9));
}

} // namespace kit
