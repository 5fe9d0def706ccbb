/*
 * Starts two independent tasks, one building the atlas and one reading the settings and opening
 * the store, and returns their futures for the game to collect with get().
 */
#include "app/desktop/early_work.h"

#include <cstdlib>
#include <iostream>

namespace larkspin {

namespace {

#ifdef __EMSCRIPTEN__
// A deferred task runs inside get(), on the thread that calls it.
constexpr std::launch kLaunch = std::launch::deferred;
#else
constexpr std::launch kLaunch = std::launch::async;
#endif

OpenedStore OpenStore(const std::filesystem::path& prefs) {
  const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  const auto reportStoreProblem = [](const std::string& notice) {
    std::cerr << "larkspin: warning: " << notice << '\n';
  };
  // A damaged or unusable file is reported on the log as it is met.
  return {LoadAppSettings(DefaultConfigFile(environment), environment),
          OpenPreferencesOrMemory(prefs, reportStoreProblem)};
}

}  // namespace

// The path is copied into its task, so that task never reads the caller's options.
EarlyWork StartEarlyWork(const DesktopOptions& options) {
  return {std::async(kLaunch, [] { return HudAtlas::Build(kHudFontPath); }),
          std::async(kLaunch, [prefs = options.prefs] { return OpenStore(prefs); })};
}

}  // namespace larkspin
