#pragma once
// One run of the windowed game: the window and what draws into it, the scenes with their
// services, the input and, when asked for, the bot. Whoever drives it (the player's clock, a
// screenshot run, the rendering benchmark) loads the first scene through Manager(), then calls,
// each frame: HandleEvents, Step, Render, Present; or, to lay out the next frame while the
// renderer still draws the one before: HandleEvents, Step, Prepare, Present (the frame before,
// if one waits), Draw.

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/autoplay/auto_player.h"
#include "app/desktop/desktop_services.h"
#include "app/desktop/early_work.h"
#include "app/desktop/game_window.h"
#include "app/desktop/hud/hud_renderer.h"
#include "app/desktop/input/desktop_input.h"
#include "app/desktop/render/scene_renderer.h"
#include "app/desktop/render/shader_warmup.h"
#include "app/desktop/render/view_framing.h"
#include "app/desktop_options.h"
#include "app/inline_work.h"
#include "platform/core/scene_manager.h"

namespace larkspin {

class DesktopGame {
 public:
  // Unattended runs (screenshot, benchmark) go without vsync and sound, and read their scenes
  // inside the frame that asks, so that the shop opens in the same frame every run. `early` was
  // started with the same options; the game waits for each piece where it first needs it.
  static std::variant<std::unique_ptr<DesktopGame>, std::string> Open(const DesktopOptions& options,
                                                                      bool unattended, EarlyWork early);

  // Answers false once the player has asked to quit.
  bool HandleEvents();
  // The window is minimised or in the background: the game waits where it is.
  bool Paused() const { return minimised_ || !focused_; }
  // Waits up to `milliseconds` for an event (a paused game need not spin).
  void WaitForEvent(int milliseconds) const;

  // One frame of the game; answers false when a scene failed to load (on the log).
  bool Step(float frameTime);
  // The frame after a step, in two parts: Prepare gathers and lays out what the scene shows
  // without touching GL; Draw hands it to GL and lets the renderer start on it, then returns.
  // Between them the frame before may still be drawing, and be presented.
  void Prepare();
  RenderStats Draw();
  RenderStats Render() {
    Prepare();
    return Draw();
  }
  // Swaps the window's buffers, once its frame is drawn.
  void Present() {
    window_->Present();
    frameWaiting_ = false;
  }
  // A frame has been drawn and not yet presented.
  bool FrameWaiting() const { return frameWaiting_; }

  GameWindow& Window() { return *window_; }
  SceneManager& Manager() { return *manager_; }

 private:
  DesktopGame() = default;
  // Fits the scene's canvases and cameras to the drawable.
  void Fit(Scene& scene);

  bool unattended_ = false;
  bool autoplay_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  const Scene* lastScene_ = nullptr;
  float lastFrameTime_ = 0.0f;
  // The scene fitted whole last, and to what: until either changes, the shown part is enough.
  const Scene* fittedScene_ = nullptr;
  PixelSize fittedDrawable_;
  // The drawable the prepared frame was laid out for.
  PixelSize preparedDrawable_;
  bool frameWaiting_ = false;

  // Declared in the order of construction; the context outlives everything that draws.
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<HudRenderer> hud_;
  // Draws on further contexts of the window; gone after the first frame.
  std::unique_ptr<ShaderWarmup> warmup_;
  std::unique_ptr<DesktopServices> services_;
  std::unique_ptr<InlineWork> work_;
  std::unique_ptr<SceneManager> manager_;
  DesktopInput input_;
  ViewFraming framing_;
  std::optional<AutoPlayer> bot_;
};

}  // namespace larkspin
