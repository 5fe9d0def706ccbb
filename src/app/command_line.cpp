/*
 * Turns argv into one of three results: the options of a headless run, the options of a windowed
 * run, or a text with an exit status that ends the program. CLI11 first gathers the values as
 * typed text, then one converter for each kind of run checks them and fills its options struct.
 * The CLI::App travels along with the raw values, because its counts tell an option left out from
 * one given an empty value. The checking helpers answer nullopt when they have no objection, and
 * callers return the first mistake they get, so the order of the checks decides which mistake is
 * reported.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "app/decimal_number.h"
#include "app/exit_status.h"
#include "app/frame_count.h"
#include "catalog/game_components.h"
#include "platform/scene_files/component_reference.h"
#include "platform/scene_files/component_registry.h"
#include "platform/scene_files/scene_dump.h"
#include "platform/core/message_text.h"
#include "platform/storage/preferences_location.h"

namespace larkspin {

namespace {

// UsageError prints this below the problem, and its last newline is the one that CommandLineExit
// promises at the end of a message.
constexpr std::string_view kUsage =
    "usage: larkspin --headless --seconds N [--scene FILE] [--prefs PATH] [--dt T] [--seed N]\n"
    "                [--script FILE | --autoplay] [--trace FILE] [--speed] [--quiet]\n"
    "       larkspin [--scene FILE] [--prefs PATH] [--seed N] [--autoplay] [--width W --height H]\n"
    "                [--screenshot FILE --at SECONDS | --bench-render SECONDS] [--quiet]\n"
    "       larkspin --help | --version\n";

// SQLite's limit on a file's full path (512) less room for the "-journal" it names beside it.
constexpr std::size_t kMaxStorePathLength = 504;

// Options that only one of the two kinds of run reads.
constexpr std::string_view kHeadlessOnly[] = {"--seconds", "--dt", "--script", "--trace", "--speed"};
// Options on neither list, such as --seed and --prefs, are taken by both kinds of run. An option
// that one converter alone reads belongs on a list here, or the other kind of run would accept it
// and silently ignore it.
constexpr std::string_view kWindowOnly[] = {"--screenshot", "--at", "--bench-render", "--width",
                                            "--height"};

// `problem` needs neither the program's name nor a closing newline; both are added here.
CommandLineExit UsageError(std::string_view problem) {
  return {kExitBadInput, fmt::format("larkspin: {}\n{}", problem, kUsage)};
}

// The whole text, as from_chars reads it: no sign for unsigned types, no spaces, no "0x".
// Seconds go through the decimal reader, which the web build's library also has.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  // The choice is made at compile time, so whole-number types never touch the decimal reader and
  // floating-point types need no from_chars.
  if constexpr (std::is_floating_point_v<Number>) {
    return ParseDecimal(text);
  } else {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" reads as 12 without an error but stops before the x, while
    // empty text or a number too big for the type sets the error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
  }
}

// The option values as typed; CLI11 checks the option names and that each has its value.
struct RawArguments {
  bool headless = false;
  bool listComponents = false;
  // Left empty when no dump is asked for; ParseCommandLine tests the text itself, not the option's
  // count.
  std::string dumpScene;
  // Numbers stay text as well, so that ParseNumber rather than CLI11 decides what counts as a
  // number, and a message can quote exactly what was typed.
  std::string seconds;
  std::string scene;
  std::string prefs;
  std::string frameTime;
  std::string seed;
  std::string script;
  std::string trace;
  bool speed = false;
  bool quiet = false;
  bool autoplay = false;
  std::string screenshot;
  std::string screenshotAt;
  std::string benchSeconds;
  std::string width;
  std::string height;
};

// A kind of run was asked for with an option of the other kind.
std::optional<CommandLineExit> MisplacedOption(const CLI::App& app, bool headless) {
  // The list searched is that of the other kind of run: "larkspin --seconds 5" lacks --headless,
  // so kHeadlessOnly is searched and --seconds is reported. With several misplaced options, the
  // first in list order is named, not the first typed.
  for (std::string_view name : headless ? kWindowOnly : kHeadlessOnly) {
    // CLI11's count throws for a name the app does not know, so each name on the two lists must
    // also be added as an option in ParseCommandLine.
    if (app.count(std::string(name)) != 0) {
      return UsageError(fmt::format("{} is only for {} runs", name,
                                    headless ? "windowed (without --headless)" : "--headless"));
    }
  }
  return std::nullopt;
}

// SQLite opens no file whose full path is longer than it can hold with its own suffixes.
std::optional<CommandLineExit> LongStorePath(const std::filesystem::path& prefs) {
  // A relative path is measured with the current directory in front. The error code keeps
  // absolute() from throwing; if it fails it gives an empty path, which passes the length check
  // below.
  std::error_code ignored;
  const std::string full = std::filesystem::absolute(prefs, ignored).string();
  // The limit itself is allowed: 504 passes and 505 is refused, since 504 and the 8 of "-journal"
  // make 512.
  if (full.size() <= kMaxStorePathLength) return std::nullopt;
  return UsageError(fmt::format("the preferences store's full path is {} characters long, and may be at most {} (choose another with --prefs): {}",
                                full.size(), kMaxStorePathLength, QuoteForMessage(full)));
}

// Sets `prefs` to the typed path, or to the default when the option is absent. Both are measured,
// as the default path can be too long too. `prefs` is already set when the length is refused, so a
// caller must drop its options on a mistake.
std::optional<CommandLineExit> ReadPrefs(const RawArguments& raw, const CLI::App& app,
                                         std::filesystem::path& prefs) {
  if (app.count("--prefs") == 0) {
    prefs = DefaultPreferencesPath();
    return LongStorePath(prefs);
  }
  if (raw.prefs.empty()) return UsageError("--prefs: expected a preferences file, got ''");
  prefs = raw.prefs;
  return LongStorePath(prefs);
}

// Without --seed the caller's `seed` is left untouched, so the value its options started with
// stays in force.
std::optional<CommandLineExit> ReadSeed(const RawArguments& raw, const CLI::App& app,
                                        std::uint64_t& seed) {
  if (app.count("--seed") == 0) return std::nullopt;
  // Zero is a valid seed. "-1" is refused rather than wrapped round to a huge number, because
  // from_chars takes no minus sign for an unsigned type.
  const std::optional<std::uint64_t> parsed = ParseNumber<std::uint64_t>(raw.seed);
  if (!parsed) {
    return UsageError(fmt::format("--seed: expected a whole number from 0 to {}, got '{}'",
                                  std::numeric_limits<std::uint64_t>::max(), raw.seed));
  }
  seed = *parsed;
  return std::nullopt;
}

// Game seconds of an unattended windowed run, which steps at the default frame time.
std::optional<double> PositiveSeconds(const std::string& text) {
  const std::optional<double> seconds = ParseNumber<double>(text);
  // "0" and "-5" are well-formed decimals, so they get through ParseNumber and are turned down
  // here.
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0) return std::nullopt;
  // A finite time can still need more frames than can be counted. Just whether there is an answer
  // matters here; the frame count is thrown away.
  if (!FramesToCover(*seconds, kDefaultFrameTime)) return std::nullopt;
  return seconds;
}

// Fills `options` from a windowed command line, or says what is wrong with it.
std::optional<CommandLineExit> ConvertDesktop(const RawArguments& raw, const CLI::App& app,
                                              DesktopOptions& options) {
  if (std::optional<CommandLineExit> mistake = ReadSeed(raw, app, options.seed)) return mistake;
  if (std::optional<CommandLineExit> mistake = ReadPrefs(raw, app, options.prefs)) return mistake;
  if (app.count("--scene") != 0) {
    if (raw.scene.empty()) return UsageError("--scene: expected a scene file, got ''");
    // The one named scene replaces the whole list, so it runs alone.
    options.scenes = {raw.scene};
  }
  options.autoplay = raw.autoplay;
  options.quiet = raw.quiet;

  // Comparing the two answers with != is an exclusive or: both options or neither pass, one alone
  // is a mistake. After this, asking for --screenshot is enough to know that --at was given too.
  if ((app.count("--screenshot") != 0) != (app.count("--at") != 0)) {
    return UsageError("--screenshot FILE and --at SECONDS go together");
  }
  if (app.count("--screenshot") != 0) {
    if (raw.screenshot.empty()) return UsageError("--screenshot: expected a PNG file, got ''");
    const std::optional<double> at = PositiveSeconds(raw.screenshotAt);
    if (!at) {
      return UsageError(fmt::format("--at: expected a positive number of game seconds, got '{}'",
                                    raw.screenshotAt));
    }
    options.screenshot = raw.screenshot;
    options.screenshotAt = *at;
  }
  if (app.count("--bench-render") != 0) {
    // An empty --screenshot was refused above, so a name in the options proves that the option was
    // given. This test therefore has to stay after the screenshot block.
    if (!options.screenshot.empty()) {
      return UsageError("--bench-render and --screenshot are two different runs; pick one");
    }
    const std::optional<double> seconds = PositiveSeconds(raw.benchSeconds);
    if (!seconds) {
      return UsageError(fmt::format(
          "--bench-render: expected a positive number of game seconds, got '{}'",
          raw.benchSeconds));
    }
    options.benchSeconds = *seconds;
  }

  if ((app.count("--width") != 0) != (app.count("--height") != 0)) {
    return UsageError("--width W and --height H go together");
  }
  if (app.count("--width") != 0) {
    const std::optional<int> width = ParseNumber<int>(raw.width);
    const std::optional<int> height = ParseNumber<int>(raw.height);
    // The two null tests come first, since the comparisons read the values. "540.5" fails as a
    // number, because reading stops at the point, while "-5" is a valid int and fails the range;
    // both get the same message. The bounds 64 and 16384 themselves are accepted.
    if (!width || !height || *width < 64 || *height < 64 || *width > 16384 || *height > 16384) {
      return UsageError(fmt::format(
          "--width/--height: expected whole numbers of points from 64 to 16384, got '{}' x '{}'",
          raw.width, raw.height));
    }
    options.width = *width;
    options.height = *height;
  }
  return std::nullopt;
}

// Fills `options` from a headless command line, or says what is wrong with it.
std::optional<CommandLineExit> Convert(const RawArguments& raw, const CLI::App& app,
                                       HeadlessOptions& options) {
  // Asked separately from the value's own check, so that leaving the option out gets a clearer
  // message than a number that is wrong.
  if (app.count("--seconds") == 0) {
    return UsageError("--headless needs --seconds N, the number of game seconds to run");
  }
  const std::optional<double> seconds = ParseNumber<double>(raw.seconds);
  // Unlike PositiveSeconds, this does not yet ask whether the frames can be counted, because --dt
  // may still change the frame time.
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0) {
    return UsageError(fmt::format(
        "--seconds: expected a positive number of game seconds, got '{}'", raw.seconds));
  }
  options.seconds = *seconds;

  if (app.count("--dt") != 0) {
    const std::optional<double> frameTime = ParseNumber<double>(raw.frameTime);
    // A little slack, so that "--dt 0.05" and "--dt 0.008333333" are taken as meant.
    constexpr double kSlack = 1e-9;
    // The typed 0.008333333 is about 3.3e-10 below 1/120 and passes; 0.00833333, one digit
    // shorter, is about 3.3e-9 below and is refused.
    if (!frameTime || !(*frameTime >= kMinFrameTime - kSlack && *frameTime <= kMaxFrameTime + kSlack)) {
      return UsageError(fmt::format(
          "--dt: expected seconds per frame from 1/120 ({:.6f}) to {}, the frame times at which the "
          "game plays the same, got '{}'",
          kMinFrameTime, kMaxFrameTime, QuoteForMessage(raw.frameTime)));
    }
    // The value is kept as typed, not pulled to the nearest bound, so it may lie outside the range
    // by up to the slack.
    options.frameTime = *frameTime;
  }
  // Has to follow the --dt block: the count depends on both numbers, and by now the frame time is
  // either the typed one or the one the options began with.
  if (!FramesToCover(options.seconds, options.frameTime)) {
    return UsageError(fmt::format("--seconds {} at --dt {} is more frames than can be counted",
                                  raw.seconds, options.frameTime));
  }

  if (std::optional<CommandLineExit> mistake = ReadSeed(raw, app, options.seed)) return mistake;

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
  // The script's name is non-empty just when --script was given, as an empty one has been refused
  // above. Both options belong to headless runs, so MisplacedOption cannot catch this pair.
  if (raw.autoplay && !options.script.empty()) {
    return UsageError("--autoplay and --script both play the run; pick one");
  }
  options.autoplay = raw.autoplay;
  options.speed = raw.speed;
  options.quiet = raw.quiet;
  // The last check's answer is the answer for the whole conversion: nullopt means that `options`
  // is complete.
  return ReadPrefs(raw, app, options.prefs);
}

}  // namespace

// The stages run in a fixed order: CLI11's own parse, then the two requests that print something
// and exit, then the check for misplaced options, and last the conversion for the chosen kind of
// run.
CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CLI::App app("Larkspin: run a jewellery workshop and shop.", "larkspin");
  app.set_version_flag("--version", std::string("larkspin ") + LARKSPIN_VERSION,
                       "Print the version and exit");
  app.footer(
      "Without --headless the game opens its window. Without a display, run it headless, e.g.\n"
      "  larkspin --headless --seconds 60 --autoplay");

  // CLI11 holds references to these fields and writes to them during app.parse, so `raw` has to be
  // declared before the options and outlive the parse.
  RawArguments raw;
  app.add_flag("--list-components", raw.listComponents,
               "Print the reference of every scene-file component (docs/components.md) and exit");
  app.add_option("--dump-scene", raw.dumpScene,
                 "Print every object the scene file builds, with its components' fields, and exit")
      ->type_name("FILE");
  app.add_flag("--headless", raw.headless, "Run without a window: step the scene, then report");
  app.add_option("--seconds", raw.seconds, "Game seconds to run")->type_name("N");
  // front() needs the build list to hold at least one scene, and it is called on each start,
  // whatever the arguments are.
  app.add_option("--scene", raw.scene,
                 "Scene file to run alone (default: the build list, from " +
                     DefaultBuildList().front().string() + ")")
      ->type_name("FILE");
  app.add_option("--prefs", raw.prefs,
                 "Preferences file (default: " + DefaultPreferencesPath().string() + ")")
      ->type_name("PATH");
  // The range and the default in this help text are written by hand, so a change to the frame time
  // constants has to be repeated here.
  app.add_option("--dt", raw.frameTime, "Seconds per frame, from 1/120 to 0.05 (default: 1/60)")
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
  app.add_flag("--autoplay", raw.autoplay, "Let the bot play the shop");
  app.add_option("--screenshot", raw.screenshot,
                 "Window: write the window as PNG at the game time --at, then exit")
      ->type_name("FILE");
  app.add_option("--at", raw.screenshotAt, "Window: game seconds of the --screenshot")
      ->type_name("SECONDS");
  app.add_option("--bench-render", raw.benchSeconds,
                 "Window: play that many game seconds at a fixed step and print the frame rate")
      ->type_name("SECONDS");
  app.add_option("--width", raw.width, "Window: width in points (default: 540)")->type_name("W");
  app.add_option("--height", raw.height, "Window: height in points (default: 960)")
      ->type_name("H");

  // CLI11 reports --help and --version by throwing, and both exceptions derive from ParseError.
  // Their handlers must come before the general one, or a request for help would end as a usage
  // error.
  try {
    app.parse(static_cast<int>(arguments.size()), arguments.data());
  } catch (const CLI::CallForHelp&) {
    return CommandLineExit{kExitSuccess, app.help()};
  } catch (const CLI::CallForVersion& version) {
    return CommandLineExit{kExitSuccess, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }

  // Comes before the checks on runs, so the reference is printed even beside options that would
  // not fit a run. Registration goes first because the reference is drawn from the global
  // registry.
  if (raw.listComponents) {
    RegisterGameComponents();
    return CommandLineExit{kExitSuccess, ComponentReference(ComponentRegistry::Global())};
  }
  if (!raw.dumpScene.empty()) {
    RegisterGameComponents();
    SceneFileDump dump = DumpSceneFile(raw.dumpScene, ComponentRegistry::Global());
    // `text` has two roles: the dump itself when `ok` is set, otherwise the reason why there is
    // none.
    if (!dump.ok) return CommandLineExit{kExitBadInput, "larkspin: " + dump.text + "\n"};
    return CommandLineExit{kExitSuccess, std::move(dump.text)};
  }
  // Done before converting, because neither converter looks at the other kind's options and a
  // misplaced one would go unnoticed.
  if (std::optional<CommandLineExit> mistake = MisplacedOption(app, raw.headless)) return *mistake;
  if (!raw.headless) {
    DesktopOptions options;
    if (std::optional<CommandLineExit> mistake = ConvertDesktop(raw, app, options)) return *mistake;
    return options;
  }
  HeadlessOptions options;
  if (std::optional<CommandLineExit> mistake = Convert(raw, app, options)) return *mistake;
  return options;
}

}  // namespace larkspin
