#pragma once
// Counts every heap allocation of the benchmark program: the global operator new is replaced in
// allocation_counter.cpp, so any allocation in a measured frame shows up in the counter.

#include <cstddef>

namespace larkspin::bench {

std::size_t HeapAllocations();

}  // namespace larkspin::bench
