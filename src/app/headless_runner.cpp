#include "app/headless_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/autoplay/auto_player.h"
#include "app/exit_status.h"
#include "app/frame_count.h"
#include "app/frame_pacer.h"
#include "app/headless_services.h"
#include "app/inline_work.h"
#include "app/item_audit.h"
#include "app/play_button.h"
#include "app/play_watch.h"
#include "app/preference_trace.h"
#include "app/run_files.h"
#include "app/run_health.h"
#include "app/run_summary.h"
#include "app/run_tally.h"
#include "app/script_player.h"
#include "app/trace_writer.h"
#include "catalog/game_components.h"
#include "economy/cash_manager.h"
#include "platform/storage/app_settings.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/storage/open_preferences.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "ui/build_list_order.h"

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
  return std::optional<ScriptPlayer>(std::in_place, std::move(std::get<InputScript>(loaded)));
}

std::variant<std::unique_ptr<TraceWriter>, std::string> OpenTrace(const HeadlessOptions& options,
                                                                  const AppSettings& settings,
                                                                  std::ostream& err) {
  if (options.trace.empty()) return std::unique_ptr<TraceWriter>();
  return TraceWriter::Open(options.trace, settings.gaSecretKey, err);
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  const auto stop = [&err](const std::string& why) {
    err << "larkspin: " << why << '\n';
    return kExitBadInput;
  };
  RegisterGameComponents();
  if (std::optional<std::string> missing = MissingScene(options)) return stop(*missing);
  const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  if (!options.trace.empty()) {
    const RunFile trace{"--trace", options.trace};
    if (std::optional<std::string> clash = OutputOverKeptFile({&trace, 1}, FilesKept(options, environment))) {
      return stop(*clash);
    }
  }
  auto script = LoadScript(options);
  if (auto* error = std::get_if<std::string>(&script)) return stop(*error);
  std::optional<ScriptPlayer>& player = std::get<std::optional<ScriptPlayer>>(script);

  // A damaged or unusable file has already been reported on the log, which goes to stderr.
  AppSettingsLoad settings = LoadAppSettings(DefaultConfigFile(environment), environment);
  if (!settings.warning.empty()) spdlog::warn("{}", settings.warning);
  auto opened = OpenTrace(options, settings.settings, err);
  if (auto* error = std::get_if<std::string>(&opened)) return stop(*error);
  const std::unique_ptr<TraceWriter> trace = std::move(std::get<0>(opened));

  // The game switches the log off once its scene is built, so a store that stops saving during
  // play says so here.
  const auto reportStoreProblem = [&err, quiet = options.quiet](const std::string& notice) {
    if (!quiet) err << "larkspin: warning: " << notice << '\n';
  };
  PreferencesOpenResult openedStore = OpenPreferencesOrMemory(options.prefs, reportStoreProblem);
  // Another copy of the game holds the store.
  if (!openedStore.store) return stop(openedStore.notice);
  std::unique_ptr<Preferences> store = std::move(openedStore.store);
  // The game's reports reach the trace through the tally, which counts them for the summary.
  std::optional<RunTally> tally;
  if (trace) tally.emplace(*trace, store->GetInt(CashManager::hashKeyCash.Name()));
  // A traced run also says now and then how big the pool and the process are, so that a long
  // run can be watched for growth.
  std::optional<HealthReports> health;
  if (trace) health.emplace(*trace);
  // And what only the live scene shows: items astray, a bin that keeps items, a missing marker.
  std::optional<PlayWatch> watch;
  if (trace) watch.emplace(*trace);
  HeadlessServices services(std::move(store), std::move(settings.settings),
                            options.prefs.parent_path(), tally ? &*tally : nullptr);
  Preferences& preferences = *services.Get().preferences;
  if (tally) TracePreferenceWrites(preferences, *tally);

  InlineWork work;
  SceneManager manager(options.scenes, services.Get(), options.seed, &work);
  // The manager has put a scene that would not load on the log, which goes to stderr.
  if (!manager.LoadScene(kLoadingScene).ok) return kExitBadInput;

  // The command line has checked that the count fits.
  const std::uint64_t frames = FramesToCover(options.seconds, options.frameTime).value();
  const auto frameTime = static_cast<float>(options.frameTime);
  const FramePacer pacer(options.frameTime);
  // A run that no script plays starts the shop the way a player would, by tapping Play.
  const int shopIndex = std::min(kGameScene, manager.SceneCount() - 1);
  bool playPressed = player.has_value();
  std::optional<AutoPlayer> autoPlayer;
  if (options.autoplay) autoPlayer.emplace();
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    const double time = static_cast<double>(frame) * options.frameTime;
    if (trace) trace->SetFrame(frame, time);
    if (health) health->AtFrame(time);
    if (!playPressed && manager.CurrentIndex() == shopIndex) {
      PressPlay(*manager.Current());
      playPressed = true;
    }
    if (autoPlayer) autoPlayer->Update(*manager.Current());
    if (player) {
      if (std::optional<std::string> problem = player->PlayUntil(time, *manager.Current())) {
        return stop(*problem);
      }
    }
    manager.Step(frameTime);
    // A scene that would not load leaves the run nothing to go on with.
    if (!manager.LastError().empty()) return kExitBadInput;
    if (watch) watch->AfterFrame(*manager.Current(), time);
    services.Analytics().Update(frameTime);
    if (!options.speed) pacer.WaitForEndOf(frame);
  }

  const double gameSeconds = static_cast<double>(frames) * options.frameTime;
  const std::int32_t balance = preferences.GetInt(CashManager::hashKeyCash.Name());
  const NamedPool* pool = NamedPool::Instance();
  const ItemAudit audit = pool ? AuditItems(*pool) : ItemAudit{};
  ListLostItems(audit, err);
  if (trace) {
    trace->SetFrame(frames, gameSeconds);
    health->Report();
    ReportSummary(*trace, *tally, preferences, audit, {frames, pacer.WallSeconds()});
  }
  out << fmt::format(
      "headless run: {} frames, {:.3f} game seconds, {} objects in the scene, balance {}\n",
      frames, gameSeconds, manager.Current()->ObjectCount(), balance);
  // The trace has said on stderr where it stopped.
  if (trace && !trace->Complete()) return kExitTraceIncomplete;
  return kExitSuccess;
}

}  // namespace larkspin
