#pragma once
// Recycling storage for coroutine frames. A timed sequence's frame is allocated when the sequence
// is created and released when it ends; steady play starts and ends sequences every frame, so the
// frames are kept on free lists by size class and reused instead of going back to the heap.
// Frames can also be made ahead of play (Reserve), all of one size that holds any of the game's
// sequences; a frame is taken from those when its own size has none free.
// Main thread only.

#include <cstddef>

namespace larkspin::coroutine_frames {

// Frames up to this size come from the frames made ahead.
inline constexpr std::size_t kReservedFrameSize = 512;

void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size);
// Makes frames ahead until `count` have been made ahead in all; they are kept for good.
void Reserve(std::size_t count);

// Frames obtained from the heap since start, those made ahead included (for benchmarks and
// tests of steady play).
std::size_t HeapAllocations();
// Frames made ahead so far.
std::size_t ReservedFrames();

}  // namespace larkspin::coroutine_frames
