/*
 * Hands out frames from linked lists of free ones and goes to the heap only when those have none
 * that fits. Allocate tries the list of the frame's own size class, then the frames made ahead;
 * Release works out from address and size where the frame goes back. The lists and counters are
 * globals shared by all calls, without locking.
 */
#include "platform/sequences/coroutine_frame_pool.h"

#include <memory>
#include <new>
#include <vector>

namespace larkspin::coroutine_frames {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeFrame {
  FreeFrame* next;
};

// Frames made ahead, in blocks: a frame from a block goes back to the frames made ahead, not to
// the list of the size it was used at, so that it can serve any size again.
struct ReservedBlock {
  std::unique_ptr<std::byte[]> frames;
  std::size_t count = 0;
  bool Holds(const void* frame) const {
    const auto* at = static_cast<const std::byte*>(frame);
    return at >= frames.get() && at < frames.get() + count * kReservedFrameSize;
  }
};

FreeFrame* freeLists[kClasses] = {};
FreeFrame* freeReserved = nullptr;
std::vector<ReservedBlock> reservedBlocks;
std::size_t reservedFrames = 0;
std::size_t heapAllocations = 0;

// Rounds up to whole granules: 1 to 64 bytes give class 0, 65 gives (65 + 63) / 64 - 1 = 1.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void Push(FreeFrame*& list, void* frame) {
  // The link overwrites the frame's own first bytes, so its former contents are gone.
  auto* node = static_cast<FreeFrame*>(frame);
  node->next = list;
  list = node;
}

void* Pop(FreeFrame*& list) {
  FreeFrame* frame = list;
  list = frame->next;
  return frame;
}

bool IsReserved(const void* frame) {
  for (const ReservedBlock& block : reservedBlocks)
    if (block.Holds(frame)) return true;
  return false;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass < kClasses && freeLists[sizeClass]) return Pop(freeLists[sizeClass]);
  if (size <= kReservedFrameSize && freeReserved) return Pop(freeReserved);
  ++heapAllocations;
  // Takes the whole class size: 100 bytes get 128, so the frame can later serve any size from 65
  // to 128.
  const std::size_t rounded = sizeClass < kClasses ? (sizeClass + 1) * kGranule : size;
  return ::operator new(rounded);
}

// The size must be the one given to Allocate, as it picks the list.
void Release(void* frame, std::size_t size) {
  if (!reservedBlocks.empty() && IsReserved(frame)) {
    Push(freeReserved, frame);
    return;
  }
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  Push(freeLists[sizeClass], frame);
}

void Reserve(std::size_t count) {
  if (count <= reservedFrames) return;
  ReservedBlock block;
  block.count = count - reservedFrames;
  block.frames = std::make_unique<std::byte[]>(block.count * kReservedFrameSize);
  ++heapAllocations;
  // Pushed from last to first, so the block's first frame is handed out first.
  for (std::size_t i = block.count; i-- > 0;) Push(freeReserved, block.frames.get() + i * kReservedFrameSize);
  reservedFrames = count;
  reservedBlocks.push_back(std::move(block));
}

std::size_t HeapAllocations() { return heapAllocations; }
std::size_t ReservedFrames() { return reservedFrames; }

}  // namespace larkspin::coroutine_frames
