/*
 * Replaces the global operator new and delete, so that allocations made through them pass
 * CountedAllocate. It raises a counter and, while recording is on, files the call stack in a fixed
 * table that PrintCallSites later sorts and writes out. Switching recording off or on again does
 * not clear the table, so later recordings add to earlier ones. Memory comes from malloc, which is
 * why each form of delete is a plain free.
 */
#include "heap_allocations.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};

// Call sites live in fixed storage: recording must not allocate itself.
constexpr int kDepth = 14;
constexpr std::size_t kSites = 512;
struct CallSite {
  std::array<void*, kDepth> frames{};
  int depth = 0;
  std::size_t count = 0;
};
std::array<CallSite, kSites> sites;
std::size_t siteCount = 0;
std::size_t unrecorded = 0;
std::atomic<bool> recording{false};
// Whatever Record allocates comes back through CountedAllocate; without this flag it would enter
// Record again without end. Such allocations are still counted. Being per thread, the flag does
// not hide what other threads allocate.
thread_local bool insideRecord = false;

void Record(std::size_t size) {
  insideRecord = true;
  larkspin::heap::OnRecordedAllocation(size);
  CallSite seen;
  seen.depth = backtrace(seen.frames.data(), kDepth);
  // Frames past `depth` stay null from the initialiser, so whole arrays can be compared. Stacks
  // that differ only beyond the 14 innermost frames count as one site.
  const auto same = [&seen](const CallSite& site) { return site.depth == seen.depth && site.frames == seen.frames; };
  const auto end = sites.begin() + static_cast<std::ptrdiff_t>(siteCount);
  if (auto found = std::find_if(sites.begin(), end, same); found != end) {
    ++found->count;
  } else if (siteCount < kSites) {
    seen.count = 1;
    sites[siteCount++] = seen;
  } else {
    // A full table still counts the stacks it knows; only allocations from new stacks end up here,
    // as one total.
    ++unrecorded;
  }
  insideRecord = false;
}

void* CountedAllocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (recording.load(std::memory_order_relaxed) && !insideRecord) Record(size);
  // malloc(0) may return null, which would look like a failure here, while operator new must
  // return a real pointer even for size 0.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace larkspin::heap {

std::size_t HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

void RecordCallSites(bool on) {
  if (on) {
    // The first backtrace loads the unwinder, which allocates: done here, outside the frames.
    std::array<void*, kDepth> warmUp{};
    backtrace(warmUp.data(), kDepth);
  }
  recording.store(on, std::memory_order_relaxed);
}

void PrintCallSites(int fileDescriptor) {
  // Sorts the table itself. Record finds a site by its frames, not its position, so it can go on
  // afterwards.
  std::sort(sites.begin(), sites.begin() + static_cast<std::ptrdiff_t>(siteCount),
            [](const CallSite& a, const CallSite& b) { return a.count > b.count; });
  for (std::size_t i = 0; i < siteCount; ++i) {
    dprintf(fileDescriptor, "-- %zu allocations from:\n", sites[i].count);
    // Writes straight to the descriptor, without the malloc that backtrace_symbols needs for its
    // result.
    backtrace_symbols_fd(sites[i].frames.data(), sites[i].depth, fileDescriptor);
  }
  if (unrecorded > 0) dprintf(fileDescriptor, "-- %zu allocations from further call sites\n", unrecorded);
}

// Kept out of line and not optimised away, so that a breakpoint on it always stops.
[[gnu::noinline]] void OnRecordedAllocation(std::size_t) { asm volatile(""); }

}  // namespace larkspin::heap
