// Where the pixel buffers of large pictures live. Screens make and drop full-window images (layers,
// blurs, cached faces) all the time; left to its own policy the allocator soon keeps such buffers on its
// heap, where freed ones leave holes the process never gives back, so a long game grows without holding
// more. Kept in mappings of their own, a freed buffer goes straight back to the system. Smaller buffers
// that come and go on every frame (the halves and turns of a blur) or with every card (the picture of a
// card fading in, a board's) stay on the heap, where they reuse pages already in place: a fresh mapping
// faults in every page of it again, which costs the first frame of a card more than drawing it.
#pragma once

#include <cstddef>

namespace kit {

// Buffers of at least this many bytes get a mapping of their own: a window's picture (2.7 MB at
// 760 × 900), not a card's (about 1.1 MB).
constexpr std::size_t LARGE_BUFFER_BYTES = 2 * 1024 * 1024;
// Free room the heap keeps at its top before giving it back, enough for a frame's passing buffers.
constexpr std::size_t KEPT_HEAP_BYTES = 4 * 1024 * 1024;

// Sets that policy for the process; called at start-up before the first window, and again with the
// screens' highest device pixel ratio once the application stands: on a denser screen every picture a
// frame makes and drops is larger by the square of the ratio, and so is a window's.
void keepLargeBuffersApart(double deviceRatio = 1);

// Whether a buffer of `bytes` gets a mapping of its own, with the policy set for screens of `deviceRatio`:
// each new one faults in every page of it.
bool mappedApart(std::size_t bytes, double deviceRatio);

// A cache of pictures sized for a screen of ratio 1 (`units` of memory) scaled to the screens' highest
// device pixel ratio, so it keeps as many pictures on a high-density screen as on a plain one.
int pictureBudget(int units);

} // namespace kit
