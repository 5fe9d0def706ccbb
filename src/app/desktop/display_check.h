#pragma once
// Whether this session has a display to open the window on, asked before SDL starts, so that a
// machine without one gets a plain answer and the way to play headless instead.

#include <string>
#include <string_view>

#include "platform/storage/app_settings.h"

namespace larkspin {

// An X or Wayland display is named in the environment, or SDL_VIDEODRIVER picks a video driver
// by hand (a console framebuffer, say), which is then SDL's to try.
bool DisplayNamed(const EnvironmentLookup& environment);

// What the program says when it cannot open its window; `why` is the cause. Ends with a newline.
std::string NoDisplayMessage(std::string_view why);

}  // namespace larkspin
