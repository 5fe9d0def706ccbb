#pragma once
// The program's exit statuses, as scripts and tests see them.

namespace larkspin {

inline constexpr int kExitSuccess = 0;
// The command line or a file it names was wrong; nothing was run.
inline constexpr int kExitBadInput = 2;
// The windowed game found no display to open its window on, or one without OpenGL 3.3.
inline constexpr int kExitNoDisplay = 2;
// A headless run played to its end, but its trace could not be written whole (a full disk).
inline constexpr int kExitTraceIncomplete = 3;
// A screenshot or benchmark run was ended (its window closed) before it had finished.
inline constexpr int kExitStopped = 1;

}  // namespace larkspin
