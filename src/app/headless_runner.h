#pragma once
// The game without a window: load a scene, step it for a set number of game seconds as fast as
// the machine allows, and report what was run.

#include "app/headless_options.h"

namespace larkspin {

// Prints the summary on stdout and returns kExitSuccess, or prints why the scene could not be
// loaded on stderr and returns kExitBadInput without stepping it.
int RunHeadless(const HeadlessOptions& options);

}  // namespace larkspin
