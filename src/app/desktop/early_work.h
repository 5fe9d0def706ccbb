#pragma once
// What the windowed game needs before its first frame but no window for: the HUD's atlas,
// painted on the CPU, and the settings with the store. Started once SDL has found the display,
// each on a thread of its own, so that it is made while the main thread makes the window, its
// OpenGL context and the 3D programs (which only the main thread may do). The browser gives
// the page no threads: there each piece is made when it is first asked for.

#include <future>
#include <string>
#include <variant>

#include "app/desktop/hud/hud_atlas.h"
#include "app/desktop_options.h"
#include "platform/storage/app_settings.h"
#include "platform/storage/open_preferences.h"

namespace larkspin {

struct OpenedStore {
  AppSettingsLoad settings;
  PreferencesOpenResult store;
};

struct EarlyWork {
  std::future<std::variant<HudAtlas, std::string>> atlas;
  std::future<OpenedStore> store;
};

// Problems the store meets later in play go to stderr: the game switches the log off once the
// shop is open.
EarlyWork StartEarlyWork(const DesktopOptions& options);

}  // namespace larkspin
