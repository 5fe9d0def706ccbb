#pragma once
// The game without a window: open the build list's first scene through the scene manager (or
// the one --scene file), step it for a set number of game seconds, played by an input script if
// there is one, and report what was run.

#include <ostream>

#include "app/headless_options.h"

namespace larkspin {

// Prints the summary on `out` and returns kExitSuccess, or returns kExitBadInput after saying
// what stopped the run: on `err` a missing scene, a script or trace file, a script command the
// scene could not take; on the log a scene file that would not load.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace larkspin
