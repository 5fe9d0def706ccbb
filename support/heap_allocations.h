#pragma once
// Counts every heap allocation of the program it is linked into (operator new is replaced in
// heap_allocations.cpp): the tests and the benchmarks check with it that steady play of a scene
// does not allocate. Never linked into the game itself.

#include <cstddef>

namespace larkspin::heap {

std::size_t HeapAllocations();

}  // namespace larkspin::test
