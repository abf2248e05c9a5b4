// The allocator's threshold for buffers of their own, fixed so it no longer rises as buffers are freed.
#include "ui/kit/image_buffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit {

void keepLargeBuffersApart()
{
#if defined(__GLIBC__)
    // Setting the thresholds also stops glibc from raising them on each free of a mapped buffer, which
    // is what moved large images onto the heap.
    mallopt(M_MMAP_THRESHOLD, int(LARGE_BUFFER_BYTES));
    mallopt(M_TRIM_THRESHOLD, int(KEPT_HEAP_BYTES));
#endif
}

} // namespace kit
