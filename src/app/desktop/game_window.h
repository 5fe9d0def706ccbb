#pragma once
// The game's window with its OpenGL 3.3 core context, current on the thread that opened it.
// SDL's video subsystem must be running for as long as the window lives.

#include <SDL.h>

#include <memory>
#include <string>
#include <variant>

namespace larkspin {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

class GameWindow {
 public:
  // `width` by `height` screen points, resizable and high-DPI aware. With `vsync` frames wait
  // for the screen; unattended runs go without, to measure or finish quickly.
  static std::variant<std::unique_ptr<GameWindow>, std::string> Open(int width, int height,
                                                                      bool vsync);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Pixels to draw in; more than the window's points on a high-DPI screen.
  PixelSize DrawableSize() const;
  // Screen points, in which mouse positions come.
  PixelSize WindowSize() const;
  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  void ToggleFullscreen();
  // Frames per second of the display the window is on; 0 when the display does not say.
  double RefreshRate() const;
  void Present() { SDL_GL_SwapWindow(window_); }
  // A further context on this window, made current on the calling thread, which must not be
  // the thread that opened the window; null when the display gives none.
  SDL_GLContext NewContextHere();
  // Releases and deletes a context from NewContextHere on the thread that made it.
  void DeleteContextHere(SDL_GLContext context);

 private:
  GameWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace larkspin
