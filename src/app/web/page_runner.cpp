#include "app/web/page_runner.h"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/player_rig.h"
#include "app/autoplay/shop_parts.h"
#include "app/desktop/desktop_game.h"
#include "app/desktop/frame_clock.h"
#include "app/desktop/sdl_video.h"
#include "app/exit_status.h"
#include "app/game_setup.h"
#include "app/web/browser_number_format.h"
#include "platform/core/log.h"

namespace larkspin {

namespace {

double Seconds() { return emscripten_get_now() / 1000.0; }

struct Page {
  SdlVideo video;
  std::unique_ptr<DesktopGame> game;
  FrameClock clock{Seconds()};
  bool wasPaused = false;
};

// Made once and kept to the end of the tab, which the browser ends without running destructors.
Page* page = nullptr;

void PlayFrame() {
  DesktopGame& game = *page->game;
  if (!game.HandleEvents()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (game.Paused()) {
    page->wasPaused = true;
    return;
  }
  if (page->wasPaused) {
    page->clock.Restart(Seconds());
    page->wasPaused = false;
  }
  if (!game.Step(static_cast<float>(page->clock.Tick(Seconds())))) {
    // The manager has put the scene that would not load on the log.
    emscripten_cancel_main_loop();
    return;
  }
  game.Render();
  game.Present();
}

}  // namespace

// What the page's tests read between frames, as JSON: the scene shown, the player's place on the
// floor and whether a person could steer it now, and the cash balance (null where the scene has
// none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* larkspin_page_probe() {
  static std::string text;
  Scene* scene = page && page->game ? page->game->Manager().Current() : nullptr;
  if (!scene) return "{}";
  const std::optional<PlayerRig> rig = FindPlayerRig(*scene);
  ShopParts parts;
  parts.Scan(*scene);
  const std::string player =
      rig ? fmt::format("[{},{}]", rig->FloorPosition().x, rig->FloorPosition().y) : "null";
  const char* steers = rig && rig->CanSteer() ? "true" : "false";
  const std::optional<std::int32_t> balance = parts.Balance();
  const std::string cash = balance ? std::to_string(*balance) : "null";
  text = fmt::format(R"({{"scene":{},"player":{},"steers":{},"cash":{}}})",
                     page->game->Manager().CurrentIndex(), player, steers, cash);
  return text.c_str();
}

int RunPage(const DesktopOptions& options, std::ostream& err) {
  UseBrowserNumberFormat();
  page = new Page();
  if (!page->video.Error().empty()) {
    err << "larkspin: cannot start the page's video: " << page->video.Error() << '\n';
    return kExitNoDisplay;
  }
  RegisterGameComponents();
  auto opened = DesktopGame::Open(options, false, StartEarlyWork(options));
  if (auto* error = std::get_if<std::string>(&opened)) {
    err << "larkspin: " << *error << '\n';
    return kExitNoDisplay;
  }
  page->game = std::move(std::get<0>(opened));
  if (!page->game->Manager().LoadScene(kLoadingScene).ok) return kExitBadInput;
  page->clock.Restart(Seconds());
  // Frames at the display's rate; main returns and the page keeps running.
  emscripten_set_main_loop(PlayFrame, 0, false);
  return kExitSuccess;
}

}  // namespace larkspin
