#include "app/desktop/render_bench.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <time.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/game_setup.h"
#include "app/headless_options.h"

namespace larkspin {

namespace {

double Milliseconds() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// What this thread has run since the program began: the main thread's share of a start-up.
double ThreadCpuMilliseconds() {
  timespec spent{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
  return static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) * 1e-6;
}

struct Column {
  const char* name;
  std::vector<double> values;
};

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The value below which `share` of the values lie.
double At(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size()));
  return values[std::min(values.size() - 1, index)];
}

std::string Row(const Column& column) {
  const std::vector<double>& v = column.values;
  return fmt::format("{:<22}{:>10.2f}{:>10.2f}{:>10.2f}{:>10.2f}{:>10.2f}\n", column.name, Mean(v),
                     At(v, 0.5), At(v, 0.95), At(v, 0.99), *std::max_element(v.begin(), v.end()));
}

// One frame that only clears the window and swaps: what the display and the swap cost alone, for
// the game's rate to be read against. Answers its milliseconds.
double BareFrame(DesktopGame& game) {
  const PixelSize size = game.Window().DrawableSize();
  const double begin = Milliseconds();
  glViewport(0, 0, size.width, size.height);
  glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
  game.Present();
  return Milliseconds() - begin;
}

// Game frames and bare frames take turns in runs of this many, so that both see the same load
// on a shared machine.
constexpr std::uint64_t kTurn = 30;

}  // namespace

int RunRenderBench(DesktopGame& game, double gameSeconds, std::ostream& out, std::ostream& err) {
  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(gameSeconds, kDefaultFrameTime).value();
  const auto frameTime = static_cast<float>(kDefaultFrameTime);
  Column step{"game step (ms)", {}};
  Column prepare{"prepare (ms)", {}};
  Column present{"present before (ms)", {}};
  Column draw{"draw (ms)", {}};
  Column whole{"whole frame (ms)", {}};
  Column calls{"draw calls", {}};
  Column instances{"instances", {}};
  for (Column* column : {&step, &prepare, &present, &draw, &whole, &calls, &instances}) {
    column->values.reserve(static_cast<std::size_t>(frames));
  }

  double gameMilliseconds = 0.0;
  double bareMilliseconds = 0.0;
  bool shopDrawn = false;
  bool shopShown = false;
  // Shows the frame drawn last, charged to the game frame that drew it; read by scripts/bench
  // as it arrives: the time from starting the program to the line below is the start-up to the
  // first shop frame on screen.
  const auto presentWaiting = [&] {
    if (!game.FrameWaiting()) return 0.0;
    const double begin = Milliseconds();
    game.Present();
    const double spent = Milliseconds() - begin;
    if (shopDrawn && !shopShown) {
      shopShown = true;
      out << fmt::format("first shop frame presented after {:.1f} ms of main-thread CPU",
                         ThreadCpuMilliseconds())
          << std::endl;
    }
    return spent;
  };
  // The game's own loop when frames come late, as they always do for a display without a limit:
  // the next frame is stepped and laid out while the renderer still draws the one before, which
  // is presented just before the next is drawn.
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    if (!game.HandleEvents()) {
      err << "larkspin: the window was closed before the benchmark had finished\n";
      return kExitStopped;
    }
    const double begin = Milliseconds();
    if (!game.Step(frameTime)) return kExitBadInput;
    const double stepped = Milliseconds();
    game.Prepare();
    const double prepared = Milliseconds();
    const double presentedBefore = presentWaiting();
    const double drawBegin = Milliseconds();
    const RenderStats stats = game.Draw();
    const double drawn = Milliseconds();
    if (game.Manager().CurrentIndex() == kGameScene) shopDrawn = true;
    step.values.push_back(stepped - begin);
    prepare.values.push_back(prepared - stepped);
    present.values.push_back(presentedBefore);
    draw.values.push_back(drawn - drawBegin);
    whole.values.push_back(drawn - begin);
    calls.values.push_back(stats.drawCalls);
    instances.values.push_back(static_cast<double>(stats.instances));
    // Each turn's bare frames follow its first game frame, shown first, so that the first shop
    // frame is on screen as soon as the game can put it there.
    if (frame % kTurn == 0 || frame + 1 == frames) {
      const double shown = presentWaiting();
      present.values.back() += shown;
      whole.values.back() += shown;
    }
    gameMilliseconds += whole.values.back();
    if (frame % kTurn == 0) {
      for (std::uint64_t bare = 0; bare < kTurn; ++bare) bareMilliseconds += BareFrame(game);
    }
  }
  const double wallSeconds = gameMilliseconds / 1000.0;
  const double gameRate = static_cast<double>(frames) / wallSeconds;
  const std::uint64_t bareFrames = (frames + kTurn - 1) / kTurn * kTurn;
  const double bareRate = static_cast<double>(bareFrames) / (bareMilliseconds / 1000.0);
  const double meanCalls = Mean(calls.values);
  const double meanInstances = Mean(instances.values);
  const double meanFrame = Mean(whole.values);
  const double p99Frame = At(whole.values, 0.99);

  const PixelSize size = game.Window().DrawableSize();
  out << fmt::format("render benchmark: {} frames of {:.4f} s ({:.1f} game s) at {} x {} px on {}\n",
                     frames, kDefaultFrameTime, static_cast<double>(frames) * kDefaultFrameTime,
                     size.width, size.height,
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  out << fmt::format("bare clear-and-swap loop on the same display, in turns of {} frames with the "
                     "game's; the target is at least 40 % of it\n",
                     kTurn);
  out << fmt::format("{:>9} {:>9} {:>7} {:>11} {:>10} {:>9} {:>9}\n", "game fps", "bare fps",
                     "share", "draw calls", "instances", "mean ms", "p99 ms");
  out << fmt::format("{:>9.1f} {:>9.1f} {:>6.0f}% {:>11.1f} {:>10.1f} {:>9.2f} {:>9.2f}\n",
                     gameRate, bareRate, 100.0 * gameRate / bareRate, meanCalls, meanInstances,
                     meanFrame, p99Frame);
  out << fmt::format("{:<22}{:>10}{:>10}{:>10}{:>10}{:>10}\n", "per frame", "mean", "p50", "p95",
                     "p99", "max");
  for (Column* column : {&step, &prepare, &present, &draw, &whole, &calls, &instances}) out << Row(*column);
  return kExitSuccess;
}

}  // namespace larkspin
