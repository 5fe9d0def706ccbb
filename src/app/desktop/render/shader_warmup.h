#pragma once
// Mesa's software renderer compiles machine code for each program in each drawing state the
// first time it draws with them, one after another inside the first frame's draw calls. A warm-up
// makes those draws beforehand, side by side: each on a thread of its own with a GL context of its
// own on the game's window, with programs and buffers of its own. The compiled code lands in the
// driver's shader cache, where the frame's own draws find it. Nothing reaches the screen: the
// warm-up's triangles have no area. The browser gives the page no threads: there it does nothing.

#include <functional>
#include <thread>
#include <vector>

#include "app/desktop/game_window.h"

namespace larkspin {

class ShaderWarmup {
 public:
  explicit ShaderWarmup(GameWindow& window) : window_(window) {}
  // Waits for the draws.
  ~ShaderWarmup() { Finish(); }
  ShaderWarmup(const ShaderWarmup&) = delete;
  ShaderWarmup& operator=(const ShaderWarmup&) = delete;

  // Runs `draw` on a thread of its own with a new context current, deleted after it; `draw` makes
  // and deletes whatever it draws with. A display that gives no further context leaves the draw
  // to the frame.
  void Start(std::function<void()> draw);
  // Returns once every draw started has been made.
  void Finish();

 private:
  GameWindow& window_;
  std::vector<std::thread> threads_;
};

}  // namespace larkspin
