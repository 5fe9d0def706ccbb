/*
 * Opens the SDL window with its OpenGL context and owns both until destruction. Open sets the
 * context attributes, creates the window and then the context, and only then checks the version
 * and sets vsync, because those two need a current context. Further contexts can be made and
 * dropped on the calling thread, and the size and refresh queries ask SDL afresh on each call.
 */
#include "app/desktop/game_window.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "platform/core/log.h"

namespace larkspin {

namespace {

#ifndef __EMSCRIPTEN__
// Epoxy reports 33 for OpenGL 3.3.
constexpr int kNeededGlVersion = 33;
#endif
// The smallest window the HUD is laid out for: the settings card and the top row still fit.
constexpr int kSmallestWidth = 250;
constexpr int kSmallestHeight = 400;

}  // namespace

std::variant<std::unique_ptr<GameWindow>, std::string> GameWindow::Open(int width, int height,
                                                                        bool vsync) {
#ifdef __EMSCRIPTEN__
  // WebGL 2: OpenGL ES 3.0, which the browser either gives or refuses at context creation.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  // SDL reads these when the window and context are created, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(
      "Larkspin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return fmt::format("cannot open a {} x {} window: {}", width, height, SDL_GetError());
  SDL_SetWindowMinimumSize(window, kSmallestWidth, kSmallestHeight);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::string error = fmt::format("cannot get an OpenGL 3.3 core context: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    return error;
  }
  // From here a failed return closes both through the destructor.
  auto opened = std::unique_ptr<GameWindow>(new GameWindow(window, context));
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < kNeededGlVersion) {
    // A version of 31 prints as 3.1.
    return fmt::format("the display offers OpenGL {}.{}; the game needs 3.3",
                       epoxy_gl_version() / 10, epoxy_gl_version() % 10);
  }
#endif
  // Only a refused request for vsync is worth a warning; a refusal to turn it off is passed over.
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    spdlog::warn("no vsync on this display ({}); frames are paced by the frame clock only",
                 SDL_GetError());
  }
  return opened;
}

GameWindow::~GameWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

// SDL also makes the new context current on the calling thread.
SDL_GLContext GameWindow::NewContextHere() { return SDL_GL_CreateContext(window_); }

void GameWindow::DeleteContextHere(SDL_GLContext context) {
  // The context is released from this thread before it is deleted.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context);
}

PixelSize GameWindow::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

PixelSize GameWindow::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

double GameWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  // 0 stands for an unknown rate, which SDL itself also reports as 0.
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0.0;
  return static_cast<double>(mode.refresh_rate);
}

void GameWindow::ToggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts and
  // the toggle returns to a window.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace larkspin
