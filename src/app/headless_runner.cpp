#include "app/headless_runner.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/frame_pacer.h"
#include "app/headless_services.h"
#include "app/inline_work.h"
#include "app/preference_trace.h"
#include "app/script_player.h"
#include "app/trace_writer.h"
#include "catalog/game_components.h"
#include "economy/cash_manager.h"
#include "platform/app_settings.h"
#include "platform/log.h"
#include "platform/open_preferences.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace larkspin {

namespace {

// The scenes after the first are opened in the middle of the run; a missing one would only
// show there, so it stops the run before it starts.
std::optional<std::string> MissingScene(const HeadlessOptions& options) {
  for (std::size_t index = 1; index < options.scenes.size(); ++index) {
    const std::filesystem::path& scene = options.scenes[index];
    if (!std::filesystem::is_regular_file(scene)) {
      return fmt::format("{}: scene {} of the build list is missing: expected a scene file",
                         scene.string(), index);
    }
  }
  return std::nullopt;
}

std::variant<std::optional<ScriptPlayer>, std::string> LoadScript(const HeadlessOptions& options) {
  if (options.script.empty()) return std::optional<ScriptPlayer>();
  std::variant<InputScript, std::string> loaded = LoadInputScript(options.script);
  if (auto* error = std::get_if<std::string>(&loaded)) return std::move(*error);
  ScriptPlayer player(std::move(std::get<InputScript>(loaded)));
  if (std::optional<std::string> unplayable = player.Unplayable()) return *unplayable;
  return std::optional<ScriptPlayer>(std::move(player));
}

std::variant<std::unique_ptr<TraceWriter>, std::string> OpenTrace(const HeadlessOptions& options,
                                                                  const AppSettings& settings) {
  if (options.trace.empty()) return std::unique_ptr<TraceWriter>();
  return TraceWriter::Open(options.trace, settings.gaSecretKey);
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  const auto stop = [&err](const std::string& why) {
    err << "larkspin: " << why << '\n';
    return kExitBadInput;
  };
  RegisterGameComponents();
  if (std::optional<std::string> missing = MissingScene(options)) return stop(*missing);
  auto script = LoadScript(options);
  if (auto* error = std::get_if<std::string>(&script)) return stop(*error);
  std::optional<ScriptPlayer>& player = std::get<std::optional<ScriptPlayer>>(script);

  // A damaged or unusable file has already been reported on the log, which goes to stderr.
  const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  AppSettingsLoad settings = LoadAppSettings(DefaultConfigFile(environment), environment);
  if (!settings.warning.empty()) spdlog::warn("{}", settings.warning);
  auto opened = OpenTrace(options, settings.settings);
  if (auto* error = std::get_if<std::string>(&opened)) return stop(*error);
  const std::unique_ptr<TraceWriter> trace = std::move(std::get<0>(opened));

  HeadlessServices services(OpenPreferencesOrMemory(options.prefs).store,
                            std::move(settings.settings), options.prefs.parent_path(),
                            trace.get());
  Preferences& preferences = *services.Get().preferences;
  if (trace) TracePreferenceWrites(preferences, *trace);

  InlineWork work;
  SceneManager manager(options.scenes, services.Get(), options.seed, &work);
  // The manager has put a scene that would not load on the log, which goes to stderr.
  if (!manager.LoadScene(SceneManager::kLoadingScene).ok) return kExitBadInput;

  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(options.seconds, options.frameTime).value();
  const auto frameTime = static_cast<float>(options.frameTime);
  const FramePacer pacer(options.frameTime);
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    const double time = static_cast<double>(frame) * options.frameTime;
    if (trace) trace->SetFrame(frame, time);
    if (player) {
      if (std::optional<std::string> problem = player->PlayUntil(time, *manager.Current())) {
        return stop(*problem);
      }
    }
    manager.Step(frameTime);
    // A scene that would not load leaves the run nothing to go on with.
    if (!manager.LastError().empty()) return kExitBadInput;
    services.Analytics().Update(frameTime);
    if (!options.speed) pacer.WaitForEndOf(frame);
  }

  const double gameSeconds = static_cast<double>(frames) * options.frameTime;
  const std::int32_t balance = preferences.GetInt(CashManager::hashKeyCash.Name());
  if (trace) {
    trace->SetFrame(frames, gameSeconds);
    // Later work adds the unlocked items, customers served and notes collected and paid.
    trace->Report("summary", {{"balance", balance},
                              {"frames", frames},
                              {"wall_seconds", pacer.WallSeconds()}});
  }
  out << fmt::format(
      "headless run: {} frames, {:.3f} game seconds, {} objects in the scene, balance {}\n",
      frames, gameSeconds, manager.Current()->ObjectCount(), balance);
  return kExitSuccess;
}

}  // namespace larkspin
