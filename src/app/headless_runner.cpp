#include "app/headless_runner.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/headless_services.h"
#include "catalog/game_components.h"
#include "platform/app_settings.h"
#include "platform/log.h"
#include "platform/open_preferences.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

namespace larkspin {

int RunHeadless(const HeadlessOptions& options) {
  RegisterGameComponents();
  // A damaged or unusable file has already been reported on the log, which goes to stderr.
  const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  AppSettingsLoad settings = LoadAppSettings(DefaultConfigFile(environment), environment);
  if (!settings.warning.empty()) spdlog::warn("{}", settings.warning);
  HeadlessServices services(OpenPreferencesOrMemory(options.prefs).store, std::move(settings.settings),
                            options.prefs.parent_path());

  Scene scene(options.seed, &services.Get());
  if (const SceneLoadResult loaded = LoadSceneFile(scene, options.scene); !loaded.ok) {
    std::cerr << "larkspin: " << loaded.error << '\n';
    return kExitBadInput;
  }

  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(options.seconds, options.frameTime).value();
  const auto frameTime = static_cast<float>(options.frameTime);
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    scene.Step(frameTime);
    services.Analytics().Update(frameTime);
  }

  std::cout << fmt::format(
      "headless run: {} frames, {:.3f} game seconds, {} objects in the scene\n", frames,
      scene.TimeExact(), scene.ObjectCount());
  return kExitSuccess;
}

}  // namespace larkspin
