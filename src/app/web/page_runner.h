#pragma once
// The game on a web page: the browser calls each frame (requestAnimationFrame), so the game
// lives on the heap for as long as the page and RunPage returns once the first scene is loading.

#include <ostream>

#include "app/desktop_options.h"

namespace larkspin {

// An exit status: success once the frames are running, otherwise what stopped the start.
int RunPage(const DesktopOptions& options, std::ostream& err);

}  // namespace larkspin
