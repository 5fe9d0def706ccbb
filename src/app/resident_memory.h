#pragma once
// The process's resident memory as the kernel counts it (the second field of /proc/self/statm,
// in pages). Read with plain system calls into a buffer on the stack, so that a run can sample
// its own memory without changing it.

#include <cstdint>
#include <optional>

namespace larkspin {

// KiB resident now; none where /proc is not mounted or the file does not read as two numbers.
std::optional<std::int64_t> ResidentKibibytes();

}  // namespace larkspin
