#include "platform/sequences/coroutine_frame_pool.h"

#include <new>

namespace larkspin::coroutine_frames {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame* freeLists[kClasses] = {};
std::size_t heapAllocations = 0;

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass < kClasses && freeLists[sizeClass]) {
    FreeFrame* frame = freeLists[sizeClass];
    freeLists[sizeClass] = frame->next;
    return frame;
  }
  ++heapAllocations;
  const std::size_t rounded = sizeClass < kClasses ? (sizeClass + 1) * kGranule : size;
  return ::operator new(rounded);
}

void Release(void* frame, std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* node = static_cast<FreeFrame*>(frame);
  node->next = freeLists[sizeClass];
  freeLists[sizeClass] = node;
}

std::size_t HeapAllocations() { return heapAllocations; }

}  // namespace larkspin::coroutine_frames
