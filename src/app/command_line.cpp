#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/exit_status.h"
#include "app/frame_count.h"
#include "platform/preferences_location.h"

namespace larkspin {

namespace {

constexpr std::string_view kUsage =
    "usage: larkspin --headless --seconds N [--scene FILE] [--prefs PATH] [--dt T] [--seed N]\n"
    "                [--script FILE] [--trace FILE] [--speed] [--quiet]\n"
    "       larkspin --help | --version\n";

constexpr std::string_view kNoDesktop =
    "larkspin: the desktop front end is not built yet; run the game headless instead, e.g.\n"
    "  larkspin --headless --seconds 10\n";

CommandLineExit UsageError(std::string_view problem) {
  return {kExitBadInput, fmt::format("larkspin: {}\n{}", problem, kUsage)};
}

// The whole text, as from_chars reads it: no sign for unsigned types, no spaces, no "0x".
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The option values as typed; CLI11 checks the option names and that each has its value.
struct RawArguments {
  bool headless = false;
  std::string seconds;
  std::string scene;
  std::string prefs;
  std::string frameTime;
  std::string seed;
  std::string script;
  std::string trace;
  bool speed = false;
  bool quiet = false;
};

// Fills `options` from a headless command line, or says what is wrong with it.
std::optional<CommandLineExit> Convert(const RawArguments& raw, const CLI::App& app,
                                       HeadlessOptions& options) {
  if (app.count("--seconds") == 0) {
    return UsageError("--headless needs --seconds N, the number of game seconds to run");
  }
  const std::optional<double> seconds = ParseNumber<double>(raw.seconds);
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0) {
    return UsageError(fmt::format(
        "--seconds: expected a positive number of game seconds, got '{}'", raw.seconds));
  }
  options.seconds = *seconds;

  if (app.count("--dt") != 0) {
    const std::optional<double> frameTime = ParseNumber<double>(raw.frameTime);
    if (!frameTime || !(*frameTime > 0.0 && *frameTime <= 1.0)) {
      return UsageError(
          fmt::format("--dt: expected seconds per frame in (0, 1], got '{}'", raw.frameTime));
    }
    options.frameTime = *frameTime;
  }
  if (!FramesToCover(options.seconds, options.frameTime)) {
    return UsageError(fmt::format("--seconds {} at --dt {} is more frames than can be counted",
                                  raw.seconds, options.frameTime));
  }

  if (app.count("--seed") != 0) {
    const std::optional<std::uint64_t> seed = ParseNumber<std::uint64_t>(raw.seed);
    if (!seed) {
      return UsageError(fmt::format("--seed: expected a whole number from 0 to {}, got '{}'",
                                    std::numeric_limits<std::uint64_t>::max(), raw.seed));
    }
    options.seed = *seed;
  }

  // An empty name would not fail on its own: SQLite opens a throwaway store for it.
  if (app.count("--scene") != 0) {
    if (raw.scene.empty()) return UsageError("--scene: expected a scene file, got ''");
    options.scenes = {raw.scene};
  }
  if (app.count("--script") != 0) {
    if (raw.script.empty()) return UsageError("--script: expected an input script file, got ''");
    options.script = raw.script;
  }
  if (app.count("--trace") != 0) {
    if (raw.trace.empty()) return UsageError("--trace: expected a trace file, got ''");
    options.trace = raw.trace;
  }
  options.speed = raw.speed;
  options.quiet = raw.quiet;
  if (app.count("--prefs") != 0) {
    if (raw.prefs.empty()) return UsageError("--prefs: expected a preferences file, got ''");
    options.prefs = raw.prefs;
  } else {
    options.prefs = DefaultPreferencesPath();
  }
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CLI::App app("Larkspin: run a jewellery workshop and shop.", "larkspin");
  app.set_version_flag("--version", std::string("larkspin ") + LARKSPIN_VERSION,
                       "Print the version and exit");
  app.footer(
      "There is no window yet; run the game headless, e.g.\n  larkspin --headless --seconds 10");

  RawArguments raw;
  app.add_flag("--headless", raw.headless, "Run without a window: step the scene, then report");
  app.add_option("--seconds", raw.seconds, "Game seconds to run")->type_name("N");
  app.add_option("--scene", raw.scene,
                 "Scene file to run alone (default: the build list, from " +
                     DefaultBuildList().front().string() + ")")
      ->type_name("FILE");
  app.add_option("--prefs", raw.prefs,
                 "Preferences file (default: " + DefaultPreferencesPath().string() + ")")
      ->type_name("PATH");
  app.add_option("--dt", raw.frameTime, "Seconds per frame, in (0, 1] (default: 1/60)")
      ->type_name("T");
  app.add_option("--seed", raw.seed,
                 fmt::format("Seed of the scene's random numbers (default: {})", kDefaultSeed))
      ->type_name("N");
  app.add_option("--script", raw.script, "Input script that plays the run (see README.md)")
      ->type_name("FILE");
  app.add_option("--trace", raw.trace, "Write the run's events to FILE, one JSON object a line")
      ->type_name("FILE");
  app.add_flag("--speed", raw.speed, "Step as fast as possible instead of in real time");
  app.add_flag("--quiet", raw.quiet, "Log only errors");

  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{kExitSuccess, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return CommandLineExit{kExitSuccess, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }

  if (!raw.headless) return CommandLineExit{kExitBadInput, std::string(kNoDesktop)};
  HeadlessOptions options;
  if (std::optional<CommandLineExit> mistake = Convert(raw, app, options)) return *mistake;
  return options;
}

}  // namespace larkspin
