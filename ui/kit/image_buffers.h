// Where the pixel buffers of large pictures live. Screens make and drop full-window images (layers,
// blurs, cached faces) all the time; left to its own policy the allocator soon keeps such buffers on its
// heap, where freed ones leave holes the process never gives back, so a long game grows without holding
// more. Kept in mappings of their own, a freed buffer goes straight back to the system. Smaller buffers
// that come and go on every frame (the halves and turns of a blur) stay on the heap, where they reuse
// pages already in place: a fresh mapping faults in every page of it again.
#pragma once

#include <cstddef>

namespace kit {

// Buffers of at least this many bytes get a mapping of their own.
constexpr std::size_t LARGE_BUFFER_BYTES = 1024 * 1024;
// Free room the heap keeps at its top before giving it back, enough for a frame's passing buffers.
constexpr std::size_t KEPT_HEAP_BYTES = 4 * 1024 * 1024;

// Sets that policy for the process; called once at start-up, before the first window.
void keepLargeBuffersApart();

} // namespace kit
