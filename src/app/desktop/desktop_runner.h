#pragma once
// The windowed game: opens the window on the session's display and plays the build list in it,
// by the player's hand and the wall clock, or unattended at a fixed frame time for a screenshot
// or the rendering benchmark.

#include <ostream>

#include "app/desktop_options.h"

namespace larkspin {

// kExitSuccess when the player quits or the unattended run has finished (the benchmark's table
// on `out`); kExitNoDisplay, after saying so on `err`, when there is no display to open the
// window on or it cannot run the game; kExitBadInput when a scene does not load (on the log).
int RunDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err);

}  // namespace larkspin
