#include "app/desktop/sdl_video.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace larkspin {

SdlVideo::SdlVideo() {
  // Touches are handled as touches; SDL's mouse events made from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = SDL_GetError();
    return;
  }
  // The game plays without a gamepad: a machine without the subsystem only loses that.
  gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!gamepads_) spdlog::warn("gamepads are not available: {}", SDL_GetError());
}

SdlVideo::~SdlVideo() {
  if (!error_.empty()) return;
  if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_Quit();
}

}  // namespace larkspin
