#include "app/desktop/desktop_runner.h"

#include <cstdlib>
#include <utility>

#include "app/desktop/desktop_game.h"
#include "app/desktop/display_check.h"
#include "app/desktop/early_work.h"
#include "app/desktop/frame_clock.h"
#include "app/desktop/refresh_pacer.h"
#include "app/desktop/render_bench.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/sdl_video.h"
#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/game_setup.h"
#include "app/headless_options.h"
#include "app/run_files.h"

namespace larkspin {

namespace {

// How long a paused game sleeps between looks at its events.
constexpr int kPausedWaitMilliseconds = 100;
// A screenshot run draws its last this many frames.
constexpr std::uint64_t kDrawnScreenshotFrames = 60;

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// A frame whose work fits in a refresh period is shown at once and the loop sleeps out the rest
// of it. One that does not is left to the renderer while the next frame is stepped and laid out,
// and shown just before that one is drawn: a machine too slow for the display gains the overlap,
// a fast one keeps its frames as fresh as before, vsync or not.
int PlayByHand(DesktopGame& game) {
  FrameClock clock(Seconds());
  RefreshPacer pacer(game.Window().RefreshRate(), Seconds());
  bool wasPaused = false;
  while (game.HandleEvents()) {
    if (game.Paused()) {
      if (game.FrameWaiting()) game.Present();
      wasPaused = true;
      game.WaitForEvent(kPausedWaitMilliseconds);
      continue;
    }
    if (wasPaused) {
      // The game goes on from where it stopped, not from where the wall clock is.
      clock.Restart(Seconds());
      wasPaused = false;
    }
    const double began = Seconds();
    if (!game.Step(static_cast<float>(clock.Tick(began)))) return kExitBadInput;
    game.Prepare();
    if (game.FrameWaiting()) game.Present();
    game.Draw();
    if (!pacer.InTime(Seconds() - began)) continue;
    game.Present();
    if (const double rest = pacer.RestAfterFrame(Seconds()); rest > 0.0) {
      SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
  }
  return kExitSuccess;
}

int TakeScreenshot(DesktopGame& game, const DesktopOptions& options, std::ostream& err) {
  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(options.screenshotAt, kDefaultFrameTime).value();
  const auto frameTime = static_cast<float>(kDefaultFrameTime);
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    if (!game.HandleEvents()) {
      err << "larkspin: the window was closed before the screenshot was taken\n";
      return kExitStopped;
    }
    if (!game.Step(frameTime)) return kExitBadInput;
    // Drawing changes nothing in the game: only the last second is drawn, so that effects have
    // their age and a long run does not wait on the renderer.
    if (frame + kDrawnScreenshotFrames < frames) continue;
    game.Render();
    if (frame + 1 < frames) game.Present();
  }
  if (std::optional<std::string> problem =
          WriteScreenshot(options.screenshot, game.Window().DrawableSize())) {
    err << "larkspin: " << *problem << '\n';
    return kExitBadInput;
  }
  return kExitSuccess;
}

}  // namespace

int RunDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
  const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  if (!options.screenshot.empty()) {
    const RunFile screenshot{"--screenshot", options.screenshot};
    if (std::optional<std::string> clash =
            OutputOverKeptFile({&screenshot, 1}, FilesKept(options, environment))) {
      err << "larkspin: " << *clash << '\n';
      return kExitBadInput;
    }
  }
  if (!DisplayNamed(environment)) {
    err << NoDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return kExitNoDisplay;
  }
  const SdlVideo video;
  if (!video.Error().empty()) {
    err << NoDisplayMessage(video.Error());
    return kExitNoDisplay;
  }
  // A run that finds no display leaves the store alone.
  EarlyWork early = StartEarlyWork(options);
  RegisterGameComponents();
  const bool unattended = !options.screenshot.empty() || options.benchSeconds > 0.0;
  auto opened = DesktopGame::Open(options, unattended, std::move(early));
  if (auto* error = std::get_if<std::string>(&opened)) {
    err << "larkspin: " << *error << '\n';
    return kExitNoDisplay;
  }
  DesktopGame& game = *std::get<0>(opened);
  // The manager has put a scene that would not load on the log, which goes to stderr.
  if (!game.Manager().LoadScene(kLoadingScene).ok) return kExitBadInput;
  if (!options.screenshot.empty()) return TakeScreenshot(game, options, err);
  if (options.benchSeconds > 0.0) return RunRenderBench(game, options.benchSeconds, out, err);
  return PlayByHand(game);
}

}  // namespace larkspin
