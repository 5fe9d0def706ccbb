#include "app/desktop/desktop_game.h"

#include <epoxy/gl.h>

#include "app/desktop/audio/synth_audio.h"
#include "app/desktop/screen_layout.h"
#include "app/game_setup.h"
#include "app/play_button.h"
#include "platform/services/headless_audio.h"
#include "platform/core/log.h"

namespace larkspin {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kNoThreads = true;
#else
constexpr bool kNoThreads = false;
#endif

std::unique_ptr<AudioService> OpenAudio(bool unattended) {
  if (unattended) return std::make_unique<HeadlessAudio>();
  auto opened = SynthAudio::Open();
  if (auto* audio = std::get_if<std::unique_ptr<SynthAudio>>(&opened)) return std::move(*audio);
  spdlog::warn("playing without sound: {}", std::get<std::string>(opened));
  return std::make_unique<HeadlessAudio>();
}

}  // namespace

std::variant<std::unique_ptr<DesktopGame>, std::string> DesktopGame::Open(
    const DesktopOptions& options, bool unattended, EarlyWork early) {
  std::unique_ptr<DesktopGame> game(new DesktopGame());
  game->unattended_ = unattended;
  game->autoplay_ = options.autoplay;

  auto window = GameWindow::Open(options.width, options.height, !unattended);
  if (auto* error = std::get_if<std::string>(&window)) return std::move(*error);
  game->window_ = std::move(std::get<0>(window));
  // The draws of the first frame, made beside what follows: one context each for the 3D
  // programs' states and one for the HUD's.
  game->warmup_ = std::make_unique<ShaderWarmup>(*game->window_);
  for (const std::function<void()>& draw : SceneRenderer::WarmDraws()) game->warmup_->Start(draw);
  game->warmup_->Start(&HudRenderer::WarmDraw);
  auto renderer = SceneRenderer::Create();
  if (auto* error = std::get_if<std::string>(&renderer)) return std::move(*error);
  game->renderer_ = std::move(std::get<0>(renderer));
  auto atlas = early.atlas.get();
  if (auto* error = std::get_if<std::string>(&atlas)) return std::move(*error);
  auto hud = HudRenderer::Create(std::move(std::get<HudAtlas>(atlas)));
  if (auto* error = std::get_if<std::string>(&hud)) return std::move(*error);
  game->hud_ = std::move(std::get<0>(hud));

  OpenedStore opened = early.store.get();
  if (!opened.settings.warning.empty()) spdlog::warn("{}", opened.settings.warning);
  // Another copy of the game holds the store.
  if (!opened.store.store) return std::move(opened.store.notice);
  game->services_ = std::make_unique<DesktopServices>(std::move(opened.store.store), OpenAudio(unattended),
                                                      std::move(opened.settings.settings),
                                                      options.prefs.parent_path());

  // The browser gives the page no threads: scenes load inside the frame, behind the loading scene.
  if (unattended || kNoThreads) game->work_ = std::make_unique<InlineWork>();
  game->manager_ = std::make_unique<SceneManager>(options.scenes, game->services_->Get(),
                                                  options.seed, game->work_.get());
  if (options.autoplay) game->bot_.emplace();
  return game;
}

bool DesktopGame::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == window_->Id()) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Unattended runs keep going when someone clicks elsewhere.
          if (!unattended_) focused_ = false;
          input_.ReleaseAll();
          // The player may be about to close the game from outside, or the machine to sleep.
          services_->Get().preferences->Flush();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
      }
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
      window_->ToggleFullscreen();
      continue;
    }
    if (Scene* scene = manager_->Current()) {
      input_.Handle(event, *scene, window_->WindowSize(), window_->DrawableSize());
    }
  }
  return true;
}

void DesktopGame::WaitForEvent(int milliseconds) const { SDL_WaitEventTimeout(nullptr, milliseconds); }

bool DesktopGame::Step(float frameTime) {
  Scene& scene = *manager_->Current();
  lastFrameTime_ = frameTime;
  Fit(scene);
  if (&scene != lastScene_) {
    lastScene_ = &scene;
    // The bot starts the shop from its menu as a player would; a player presses Play alone.
    if (autoplay_ && manager_->CurrentIndex() == kGameScene) PressPlay(scene);
  }
  input_.BeforeStep(scene);
  if (bot_) bot_->Update(scene);
  manager_->Step(frameTime);
  services_->Analytics().Update(frameTime);
  return manager_->LastError().empty();
}

void DesktopGame::Fit(Scene& scene) {
  const PixelSize drawable = window_->DrawableSize();
  if (&scene == fittedScene_ && drawable == fittedDrawable_) {
    FitShownScreen(scene, drawable);
    return;
  }
  FitScreen(scene, drawable);
  fittedScene_ = &scene;
  fittedDrawable_ = drawable;
}

void DesktopGame::Prepare() {
  Scene& scene = *manager_->Current();
  // The step may have opened a new scene, laid out for the reference size until fitted, or shown
  // a canvas.
  Fit(scene);
  preparedDrawable_ = window_->DrawableSize();
  const PixelSize drawable = preparedDrawable_;
  framing_.Frame(scene, {static_cast<float>(drawable.width), static_cast<float>(drawable.height)}, lastFrameTime_);
  renderer_->Prepare(scene);
  hud_->Prepare(scene, drawable.width, drawable.height);
}

RenderStats DesktopGame::Draw() {
  // The first frame draws with what the warm-up has compiled.
  if (warmup_) {
    warmup_->Finish();
    warmup_.reset();
  }
  const PixelSize drawable = preparedDrawable_;
  RenderStats stats = renderer_->Draw(drawable.width, drawable.height);
  stats.drawCalls += hud_->Draw(drawable.width, drawable.height);
  // A software renderer starts on the frame only when told; the swap would tell it too late to
  // overlap anything.
  glFlush();
  frameWaiting_ = true;
  return stats;
}

}  // namespace larkspin
