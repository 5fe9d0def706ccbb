#pragma once
// Counts every heap allocation of the program it is linked into (operator new is replaced in
// heap_allocations.cpp): the tests and the benchmarks check with it that steady play of a scene
// does not allocate. Never linked into the game itself.
//
// To find where a frame still allocates, switch the call sites on around the frames: each
// allocation then also records the call stack that made it (or put a breakpoint on
// OnRecordedAllocation), and PrintCallSites writes every distinct stack with its count.

#include <cstddef>

namespace larkspin::heap {

std::size_t HeapAllocations();

void RecordCallSites(bool on);
// Distinct stacks, most frequent first, symbolised as far as the binary allows.
void PrintCallSites(int fileDescriptor);
// Called for every recorded allocation; there to stop at in a debugger.
void OnRecordedAllocation(std::size_t size);

}  // namespace larkspin::heap
