#pragma once
// Counts every heap allocation of the test program (operator new is replaced in
// heap_allocations.cpp), so a test can check that steady play of a scene does not allocate.

#include <cstddef>

namespace larkspin::test {

std::size_t HeapAllocations();

}  // namespace larkspin::test
