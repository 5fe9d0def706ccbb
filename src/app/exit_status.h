#pragma once
// The program's exit statuses, as scripts and tests see them.

namespace larkspin {

inline constexpr int kExitSuccess = 0;
// The command line or a file it names was wrong; nothing was run.
inline constexpr int kExitBadInput = 2;

}  // namespace larkspin
