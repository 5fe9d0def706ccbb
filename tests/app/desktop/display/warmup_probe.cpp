// Opens the game's window, clears it, runs the game's shader warm-up on it and looks whether any
// pixel changed. Exits 0 when none did, 3 when the warm-up drew something, 2 without a window.
// Mesa writes its shader cache out when the display closes at the end.

#include <epoxy/gl.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/desktop/game_window.h"
#include "app/desktop/hud/hud_renderer.h"
#include "app/desktop/render/scene_renderer.h"
#include "app/desktop/render/shader_warmup.h"
#include "app/desktop/sdl_video.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

}  // namespace

int main() {
  using namespace larkspin;
  const SdlVideo video;
  if (!video.Error().empty()) {
    std::fprintf(stderr, "warmup_probe: %s\n", video.Error().c_str());
    return 2;
  }
  auto opened = GameWindow::Open(kWidth, kHeight, false);
  if (auto* error = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "warmup_probe: %s\n", error->c_str());
    return 2;
  }
  GameWindow& window = *std::get<0>(opened);
  const PixelSize size = window.DrawableSize();
  glViewport(0, 0, size.width, size.height);
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
  std::vector<std::uint8_t> before(static_cast<std::size_t>(size.width * size.height) * 4);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, before.data());
  {
    ShaderWarmup warmup(window);
    for (const std::function<void()>& draw : SceneRenderer::WarmDraws()) warmup.Start(draw);
    warmup.Start(&HudRenderer::WarmDraw);
  }
  std::vector<std::uint8_t> after(before.size());
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
  return after == before ? 0 : 3;
}
