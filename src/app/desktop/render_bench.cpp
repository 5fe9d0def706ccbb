#include "app/desktop/render_bench.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/headless_options.h"

namespace larkspin {

namespace {

double Milliseconds() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Column {
  const char* name;
  std::vector<double> values;
};

std::string Row(Column& column) {
  std::vector<double>& v = column.values;
  std::sort(v.begin(), v.end());
  const auto at = [&v](double share) {
    return v[std::min(v.size() - 1, static_cast<std::size_t>(share * static_cast<double>(v.size())))];
  };
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  return fmt::format("{:<22}{:>10.2f}{:>10.2f}{:>10.2f}{:>10.2f}\n", column.name, mean, at(0.5),
                     at(0.95), v.back());
}

// Frames per second of a loop that only clears the window and swaps, on the same display: what the
// display and the swap cost alone, for the game's rate to be read against.
double BareLoopRate(DesktopGame& game, std::uint64_t frames) {
  const PixelSize size = game.Window().DrawableSize();
  const double start = Milliseconds();
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.2f, 0.2f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    game.Present();
  }
  return static_cast<double>(frames) / ((Milliseconds() - start) / 1000.0);
}

}  // namespace

int RunRenderBench(DesktopGame& game, double gameSeconds, std::ostream& out, std::ostream& err) {
  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(gameSeconds, kDefaultFrameTime).value();
  const auto frameTime = static_cast<float>(kDefaultFrameTime);
  Column step{"game step (ms)", {}};
  Column draw{"draw + finish (ms)", {}};
  Column whole{"whole frame (ms)", {}};
  Column calls{"3D draw calls", {}};
  Column instances{"instances", {}};
  for (Column* column : {&step, &draw, &whole, &calls, &instances}) {
    column->values.reserve(static_cast<std::size_t>(frames));
  }

  const double start = Milliseconds();
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    if (!game.HandleEvents()) {
      err << "larkspin: the window was closed before the benchmark had finished\n";
      return kExitStopped;
    }
    const double begin = Milliseconds();
    if (!game.Step(frameTime)) return kExitBadInput;
    const double stepped = Milliseconds();
    const RenderStats stats = game.Render();
    // The software renderer draws lazily; finishing charges the frame's pixels to this frame.
    glFinish();
    const double drawn = Milliseconds();
    game.Present();
    const double presented = Milliseconds();
    step.values.push_back(stepped - begin);
    draw.values.push_back(drawn - stepped);
    whole.values.push_back(presented - begin);
    calls.values.push_back(stats.drawCalls);
    instances.values.push_back(static_cast<double>(stats.instances));
  }
  const double wallSeconds = (Milliseconds() - start) / 1000.0;
  const double gameRate = static_cast<double>(frames) / wallSeconds;
  const double bareRate = BareLoopRate(game, frames);

  const PixelSize size = game.Window().DrawableSize();
  out << fmt::format("render benchmark: {} frames of {:.4f} s ({:.1f} game s) at {} x {} px on {}\n",
                     frames, kDefaultFrameTime, static_cast<double>(frames) * kDefaultFrameTime,
                     size.width, size.height,
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  out << fmt::format("{:.1f} frames per second over {:.2f} wall seconds; the HUD adds its own draw "
                     "call per frame\n",
                     gameRate, wallSeconds);
  out << fmt::format("bare clear-and-swap loop on the same display: {:.1f} frames per second; the game "
                     "runs at {:.0f} % of it (target: at least 40 %)\n",
                     bareRate, 100.0 * gameRate / bareRate);
  out << fmt::format("{:<22}{:>10}{:>10}{:>10}{:>10}\n", "per frame", "mean", "p50", "p95", "max");
  for (Column* column : {&step, &draw, &whole, &calls, &instances}) out << Row(*column);
  return kExitSuccess;
}

}  // namespace larkspin
