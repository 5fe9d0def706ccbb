// The command line: what each argument vector asks for, and what it is told when it is wrong.

#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <variant>
#include <vector>

#include "platform/storage/preferences_location.h"

namespace larkspin {

// Beside the options' own namespace, where the test framework looks for it.
void PrintTo(const HeadlessOptions& o, std::ostream* out) {
  *out << "{seconds " << o.seconds << ", scenes";
  for (const auto& scene : o.scenes) *out << " " << scene;
  *out << ", prefs " << o.prefs << ", frameTime " << o.frameTime << ", seed " << o.seed
       << ", script " << o.script << ", trace " << o.trace << ", speed " << o.speed << ", quiet "
       << o.quiet << ", autoplay " << o.autoplay << "}";
}

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Puts the program name in front, as argv[0] would be, so the cases list only what a user types
// after it.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "larkspin");
  return ParseCommandLine(arguments);
}

// One accepted headless command line. The name becomes part of the test's name, so it must be
// unique within its suite and hold only letters and digits. Fields that `expected` does not set
// keep the defaults of HeadlessOptions.
struct RunCase {
  const char* name;
  std::vector<const char*> arguments;
  HeadlessOptions expected;
};

// Makes the framework show a parameter by its name instead of dumping the bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class HeadlessCommandLineTest : public testing::TestWithParam<RunCase> {};

TEST_P(HeadlessCommandLineTest, ReadsTheOptionsOfTheRun) {
  const CommandLine parsed = Parse(GetParam().arguments);
  // The parser answers with a variant; get_if gives null when it holds another alternative, and
  // then the refusal's message explains the failure.
  const auto* options = std::get_if<HeadlessOptions>(&parsed);
  ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).message;
  // Compares the whole struct, so an option that wrongly changes some other field fails the case
  // too.
  EXPECT_EQ(*options, GetParam().expected);
}

// A case without --prefs expects DefaultPreferencesPath(), since the parser fills that in.
// Designated initialisers must follow the order in which the fields are declared. The largest seed
// is 2^64 - 1, the top of an unsigned 64-bit integer; the mistake cases below try the next number
// up.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessCommandLineTest,
    testing::Values(
        RunCase{"DefaultsForAllButSeconds",
                {"--headless", "--seconds", "10"},
                {.seconds = 10.0, .prefs = DefaultPreferencesPath()}},
        RunCase{"EveryOption",
                {"--headless", "--seconds", "0.5", "--scene", "shop.json", "--prefs", "p.sqlite",
                 "--dt", "0.02", "--seed", "42", "--script", "play.txt", "--trace", "t.jsonl",
                 "--speed", "--quiet"},
                {.seconds = 0.5,
                 .scenes = {"shop.json"},
                 .prefs = "p.sqlite",
                 .frameTime = 0.02,
                 .seed = 42,
                 .script = "play.txt",
                 .trace = "t.jsonl",
                 .speed = true,
                 .quiet = true}},
        RunCase{"AnyOrderAndEqualsSigns",
                {"--seed=7", "--dt=0.05", "--seconds=3", "--headless"},
                {.seconds = 3.0, .prefs = DefaultPreferencesPath(), .frameTime = 0.05, .seed = 7}},
        RunCase{"Autoplay",
                {"--headless", "--seconds", "60", "--autoplay"},
                {.seconds = 60.0, .prefs = DefaultPreferencesPath(), .autoplay = true}},
        RunCase{"LargestSeed",
                {"--headless", "--seconds", "1", "--seed", "18446744073709551615"},
                {.seconds = 1.0,
                 .prefs = DefaultPreferencesPath(),
                 .seed = 18446744073709551615u}}),
    [](const testing::TestParamInfo<RunCase>& testCase) { return testCase.param.name; });

// SQLite cannot open it, whatever the directories hold.
const std::string kLongStorePath = "/tmp/" + std::string(200, 'd') + "/" + std::string(200, 'e') + "/" + std::string(100, 'p');

// One command line that must be refused. The arguments are borrowed pointers, so the text behind
// them must outlive the tests: literals do, and so does kLongStorePath as a namespace-scope
// constant.
struct MistakeCase {
  const char* name;
  std::vector<const char*> arguments;
  // Part of the one-line complaint above the usage.
  const char* complaint;
};

void PrintTo(const MistakeCase& c, std::ostream* out) { *out << c.name; }

class CommandLineMistakeTest : public testing::TestWithParam<MistakeCase> {};

// Checks the shape shared by the refusals: status 2, the program's name in front, the complaint,
// then the usage. The complaint is matched as a substring, so a case may give just the part that
// sets its mistake apart.
TEST_P(CommandLineMistakeTest, IsAUsageErrorNamingTheMistake) {
  const CommandLine parsed = Parse(GetParam().arguments);
  const auto* exit = std::get_if<CommandLineExit>(&parsed);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->status, 2);
  EXPECT_THAT(exit->message, StartsWith("larkspin: "));
  EXPECT_THAT(exit->message, HasSubstr(GetParam().complaint));
  EXPECT_THAT(exit->message, HasSubstr("usage: larkspin --headless --seconds N"));
}

// Many cases sit just past a limit. Frame times may run from 1/120 to 0.05, so 0.0501 and 1/240
// (0.0041667) are both refused. 1e300 seconds at 0.05 a frame would be 2e301 frames, far beyond a
// 64-bit count. The long store path has 5 + 200 + 1 + 200 + 1 + 100 = 507 characters, three over
// the 504 allowed. The seed ending in 616 is 2^64, one too many. A new limit in the parser needs
// its wording changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineMistakeTest,
    testing::Values(
        MistakeCase{"UnknownOption", {"--headless", "--seconds", "1", "--turbo"}, "--turbo"},
        MistakeCase{"StrayArgument", {"--headless", "--seconds", "1", "shop.json"}, "shop.json"},
        MistakeCase{"MissingValue", {"--headless", "--seconds"}, "--seconds"},
        MistakeCase{"NoSeconds", {"--headless", "--scene", "shop.json"}, "needs --seconds N"},
        MistakeCase{"ZeroSeconds", {"--headless", "--seconds", "0"}, "positive number"},
        MistakeCase{"NegativeSeconds", {"--headless", "--seconds", "-5"}, "got '-5'"},
        MistakeCase{"EndlessSeconds", {"--headless", "--seconds", "inf"}, "got 'inf'"},
        MistakeCase{"NotANumber", {"--headless", "--seconds", "nan"}, "got 'nan'"},
        MistakeCase{"TrailingText", {"--headless", "--seconds", "10s"}, "got '10s'"},
        MistakeCase{"ZeroFrameTime", {"--headless", "--seconds", "1", "--dt", "0"},
                    "--dt: expected seconds per frame from 1/120 (0.008333) to 0.05"},
        MistakeCase{"FrameTimeOverOne", {"--headless", "--seconds", "1", "--dt", "1.5"},
                    "got '1.5'"},
        // Beyond 0.05 s the bot's walks overshoot and the unlock chain is not finished.
        MistakeCase{"FrameTimeOfOneSecond", {"--headless", "--seconds", "1", "--dt", "1"}, "to 0.05, the frame times"},
        MistakeCase{"FrameTimeOfATenth", {"--headless", "--seconds", "1", "--dt", "0.1"}, "got '0.1'"},
        MistakeCase{"FrameTimeJustOverTheRange", {"--headless", "--seconds", "1", "--dt", "0.0501"}, "got '0.0501'"},
        MistakeCase{"FrameTimeUnderTheRange", {"--headless", "--seconds", "1", "--dt", "0.004"}, "got '0.004'"},
        MistakeCase{"FrameTimeOf240th", {"--headless", "--seconds", "1", "--dt", "0.0041666666666667"}, "got '0.0041666666666667'"},
        MistakeCase{"UncountableFrames", {"--headless", "--seconds", "1e300", "--dt", "0.05"},
                    "more frames than can be counted"},
        MistakeCase{"StorePathLongerThanSqliteTakes",
                    {"--headless", "--seconds", "1", "--prefs", kLongStorePath.c_str()},
                    "the preferences store's full path is 507 characters long, and may be at most 504"},
        MistakeCase{"NegativeSeed", {"--headless", "--seconds", "1", "--seed", "-1"},
                    "--seed: expected a whole number"},
        MistakeCase{"SeedTooLarge",
                    {"--headless", "--seconds", "1", "--seed", "18446744073709551616"},
                    "got '18446744073709551616'"},
        MistakeCase{"EmptySceneName", {"--headless", "--seconds", "1", "--scene", ""},
                    "--scene: expected a scene file"},
        MistakeCase{"EmptyPrefsName", {"--headless", "--seconds", "1", "--prefs", ""},
                    "--prefs: expected a preferences file"},
        MistakeCase{"EmptyScriptName", {"--headless", "--seconds", "1", "--script", ""},
                    "--script: expected an input script file"},
        MistakeCase{"EmptyTraceName", {"--headless", "--seconds", "1", "--trace", ""},
                    "--trace: expected a trace file"},
        MistakeCase{"ScriptWithoutFile", {"--headless", "--seconds", "1", "--script"},
                    "--script"},
        MistakeCase{"AutoplayAndScript",
                    {"--headless", "--seconds", "1", "--autoplay", "--script", "play.txt"},
                    "--autoplay and --script both play the run; pick one"},
        MistakeCase{"SpeedWithAValue", {"--headless", "--seconds", "1", "--speed=fast"},
                    "--speed"}),
    [](const testing::TestParamInfo<MistakeCase>& testCase) { return testCase.param.name; });

// The windowed counterpart of RunCase, expecting the other options type of the variant.
struct WindowCase {
  const char* name;
  std::vector<const char*> arguments;
  DesktopOptions expected;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowCommandLineTest : public testing::TestWithParam<WindowCase> {};

// Leaving out --headless is what selects DesktopOptions; even an empty argument list is a valid
// windowed run, unlike a headless one, which needs --seconds.
TEST_P(WindowCommandLineTest, WithoutHeadlessTheGameOpensItsWindow) {
  const CommandLine parsed = Parse(GetParam().arguments);
  const auto* options = std::get_if<DesktopOptions>(&parsed);
  ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).message;
  // Compares all the fields at once, but a failure reports only that the comparison was false; the
  // case's name tells which command line it was.
  EXPECT_TRUE(*options == GetParam().expected);
}

// The Screenshot case pairs --at 20 with screenshotAt 20.0, and the Benchmark case turns
// --bench-render 60 into benchSeconds 60.0. The latter also shows that --scene and --quiet work
// with a window as they do without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCommandLineTest,
    testing::Values(
        WindowCase{"Defaults", {}, {.prefs = DefaultPreferencesPath()}},
        WindowCase{"Screenshot",
                   {"--autoplay", "--seed", "7", "--prefs", "p.sqlite", "--screenshot", "shot.png",
                    "--at", "20", "--width", "1080", "--height", "1920"},
                   {.prefs = "p.sqlite", .seed = 7, .autoplay = true, .width = 1080,
                    .height = 1920, .screenshot = "shot.png", .screenshotAt = 20.0}},
        WindowCase{"Benchmark", {"--bench-render", "60", "--scene", "shop.json", "--quiet"},
                   {.scenes = {"shop.json"}, .prefs = DefaultPreferencesPath(),
                    .benchSeconds = 60.0, .quiet = true}}),
    [](const testing::TestParamInfo<WindowCase>& testCase) { return testCase.param.name; });

// Runs the same mistake test over a second set of cases; the different prefix keeps their names
// apart from the first set. They cover options given in the wrong mode, in either direction, and
// options that need a partner: --screenshot with --at, --width with --height. In TinyWindow only
// the width, 10, lies outside 64 to 16384, yet the message quotes both sizes.
INSTANTIATE_TEST_SUITE_P(
    WindowCases, CommandLineMistakeTest,
    testing::Values(
        MistakeCase{"SecondsWithoutHeadless", {"--seconds", "5"}, "--seconds is only for --headless runs"},
        MistakeCase{"ScriptWithoutHeadless", {"--script", "play.txt"}, "--script is only for --headless"},
        MistakeCase{"ScreenshotWhenHeadless", {"--headless", "--seconds", "1", "--screenshot", "a.png", "--at", "1"},
                    "--screenshot is only for windowed"},
        MistakeCase{"ScreenshotWithoutTime", {"--screenshot", "a.png"}, "--screenshot FILE and --at SECONDS go together"},
        MistakeCase{"TimeWithoutScreenshot", {"--at", "3"}, "go together"},
        MistakeCase{"ScreenshotAtNoTime", {"--screenshot", "a.png", "--at", "0"}, "--at: expected a positive"},
        MistakeCase{"ScreenshotAtForever", {"--screenshot", "a.png", "--at", "1e300"}, "got '1e300'"},
        MistakeCase{"EmptyScreenshotName", {"--screenshot", "", "--at", "1"}, "expected a PNG file"},
        MistakeCase{"BenchmarkAndScreenshot", {"--bench-render", "5", "--screenshot", "a.png", "--at", "1"},
                    "pick one"},
        MistakeCase{"BenchmarkOfNothing", {"--bench-render", "-1"}, "--bench-render: expected a positive"},
        MistakeCase{"WidthAlone", {"--width", "800"}, "--width W and --height H go together"},
        MistakeCase{"TinyWindow", {"--width", "10", "--height", "960"}, "from 64 to 16384, got '10' x '960'"}),
    [](const testing::TestParamInfo<MistakeCase>& testCase) { return testCase.param.name; });

// Both answers arrive as a CommandLineExit, like a refusal, but with status 0. The version text is
// compared whole, so an extra word or a lost line end fails.
TEST(CommandLineTest, VersionAndHelpAnswerOnStdoutAndSucceed) {
  EXPECT_EQ(Parse({"--version"}),
            CommandLine(CommandLineExit{0, "larkspin " LARKSPIN_VERSION "\n"}));
  // Help wins over everything else on the line, even mistakes after it.
  for (const char* help : {"--help", "-h"}) {
    // The nan after --seconds would by itself be refused with status 2, as the NotANumber case
    // shows, so status 0 proves that help was answered first.
    const CommandLine parsed = Parse({"--headless", help, "--seconds", "nan"});
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->status, 0);
    // Each entry need only occur somewhere in the help text. An option added to the parser is not
    // checked here until it is added to this list.
    for (const char* option :
         {"--headless", "--seconds N", "--scene FILE", "--prefs PATH", "--dt T", "--seed N",
          "--script FILE", "--trace FILE", "--speed", "--quiet", "--version"}) {
      EXPECT_THAT(exit->message, HasSubstr(option));
    }
  }
}

// Dumping a scene also ends in a CommandLineExit and not in options for a run: status 0 with the
// listing, or status 2 with the reason the file could not be loaded.
TEST(CommandLineTest, DumpSceneAnswersWhatTheFileBuildsOrWhyItDoesNotLoad) {
  // LARKSPIN_ASSETS_DIR must be a string literal macro, since it is joined to the path at compile
  // time. The test reads the real default scene, so changing the Floor's scale or the Press's tag
  // there means changing the lines expected below.
  const CommandLine dumped = Parse({"--dump-scene", LARKSPIN_ASSETS_DIR "/scenes/default.json"});
  const auto* dump = std::get_if<CommandLineExit>(&dumped);
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(dump->status, 0);
  // The closing line end is part of the match, so nothing may follow the scale on the Floor's
  // line.
  EXPECT_THAT(dump->message, HasSubstr("Floor scale [20.0,1.0,20.0]\n"));
  EXPECT_THAT(dump->message, HasSubstr("Press tag \"Machine\"\n"));

  // The path is relative, so this relies on the working directory holding no file of that name.
  const CommandLine missing = Parse({"--dump-scene", "absent.json"});
  const auto* refused = std::get_if<CommandLineExit>(&missing);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->status, 2);
  EXPECT_THAT(refused->message, HasSubstr("absent.json: cannot read the scene file"));
}

}  // namespace
}  // namespace larkspin
