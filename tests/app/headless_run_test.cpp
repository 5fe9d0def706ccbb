// The built program, run as a player or a script would run it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The data directory macro has to expand to a string literal, because it is joined to the path by
// literal concatenation at compile time.
const std::string kSmallScene = LARKSPIN_TEST_DATA_DIR "/app/small_workshop.json";

// Runs the built program as a child process and judges it from outside, by its exit status,
// standard output, standard error and the files it leaves. Tests go through RunLarkspin unless
// they need further environment variables.
class HeadlessRunTest : public testing::Test {
 protected:
  // Home and data directories point into the scratch directory, so no run touches the real ones.
  ChildRun RunLarkspin(const std::vector<std::string>& arguments) const {
    const std::string home = directory.path().string();
    return RunChild(LARKSPIN_BINARY, arguments, {{"HOME", home}, {"XDG_DATA_HOME", home}});
  }

  // GoogleTest builds a new fixture for each test, so preferences written by one run can't reach
  // the next.
  ScratchDirectory directory;
};

TEST_F(HeadlessRunTest, VersionPrintsTheNameAndVersion) {
  const ChildRun run = RunLarkspin({"--version"});
  EXPECT_EQ(run.status, 0);
  // The match is exact, newline included, so the test has to be built with the same
  // LARKSPIN_VERSION as the program.
  EXPECT_EQ(run.out, "larkspin " LARKSPIN_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRunTest, StepsTheSceneAndSummarisesTheRunWithPreferencesInTheDataDirectory) {
  // One second at 0.05 s a frame is 1 / 0.05 = 20 frames, and 20 x 0.05 gives back the 1.000 game
  // seconds of the summary.
  const ChildRun run =
      RunLarkspin({"--headless", "--speed", "--seconds", "1", "--dt", "0.05", "--scene", kSmallScene});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "headless run: 20 frames, 1.000 game seconds, 3 objects in the scene, balance 0\n");
  EXPECT_EQ(run.err, "");
  // No --prefs is passed, so the store has to turn up under XDG_DATA_HOME, in the program's own
  // subdirectory.
  EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / "larkspin" / "prefs.sqlite"));
}

struct BadScene {
  // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  const char* file;
  // What follows the file's name: where in the file the problem is, and what it is.
  const char* message;
};

void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.name; }

// HeadlessRunTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadSceneRunTest : public HeadlessRunTest, public testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneRunTest, StopsBeforeSteppingWithOneLineNamingTheFileAndTheProblem) {
  const std::string file = std::string(LARKSPIN_TEST_DATA_DIR "/app/") + GetParam().file;
  const std::string prefs = (directory.path() / "prefs.sqlite").string();
  const ChildRun run =
      RunLarkspin({"--headless", "--speed", "--seconds", "1", "--scene", file, "--prefs", prefs});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Only the start of the line is compared, so more detail may follow the message.
  EXPECT_THAT(run.err, StartsWith("larkspin: error: scene 0 of the build list not loaded: " +
                                  file + ": " + GetParam().message));
  // Exactly one newline means one finished line, with no second error after it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneRunTest,
    testing::Values(BadScene{"WrongFieldType", "wrong_field_type.json",
                             "/objects/0/components/0/size: expected an array of 3 numbers"},
                    BadScene{"Unparsable", "unparsable.json", "parse error at line 4, column 3"},
                    BadScene{"Missing", "no_such_scene.json", "cannot read the scene file"}),
    [](const testing::TestParamInfo<BadScene>& testCase) { return testCase.param.name; });

TEST_F(HeadlessRunTest, UnknownOptionIsAUsageError) {
  const ChildRun run = RunLarkspin({"--headless", "--seconds", "1", "--turbo"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr("--turbo"));
  EXPECT_THAT(run.err, HasSubstr("usage: larkspin --headless --seconds N"));
}

// Starts the child directly, because RunLarkspin sets only the two directories and this case must
// also blank the display variables.
TEST_F(HeadlessRunTest, WithoutADisplayTheWindowedGameSaysHowToRunHeadless) {
  const std::string home = directory.path().string();
  // Empty names count as unset: no X, no Wayland, no video driver picked by hand.
  const ChildRun run = RunChild(LARKSPIN_BINARY, {},
                                {{"HOME", home}, {"XDG_DATA_HOME", home}, {"DISPLAY", ""},
                                 {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr("no display found"));
  EXPECT_THAT(run.err, HasSubstr("larkspin --headless --seconds 60 --autoplay"));
}

TEST_F(HeadlessRunTest, DamagedPreferencesAreSetAsideAndTheRunGoesOn) {
  const std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  const std::string garbage = "\x13\x37 not a store \xff\xfe";
  WriteBytes(prefs, garbage);

  const ChildRun run = RunLarkspin({"--headless", "--speed", "--seconds", "0.5", "--scene",
                                    kSmallScene, "--prefs", prefs.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Without --dt, 30 frames for half a second fits a default step of 1/60 s.
  EXPECT_THAT(run.out, StartsWith("headless run: 30 frames"));

  std::vector<std::filesystem::path> setAside;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    // The ending after the dash is left open, and a fresh prefs.sqlite doesn't match the longer
    // prefix.
    if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-"))
      setAside.push_back(entry.path());
  }
  // Must stop the test on failure, since the lines below read element 0.
  ASSERT_EQ(setAside.size(), 1u);
  // The damaged file has to be kept byte for byte, not repaired or cut short.
  EXPECT_EQ(ReadBytes(setAside[0]), garbage);
  EXPECT_THAT(run.err, HasSubstr("moved it to " + setAside[0].string()));
}

// The same kind of damage as in the test before, but with --quiet standard error must stay empty,
// while the summary still goes to standard output.
TEST_F(HeadlessRunTest, QuietKeepsWarningsOffTheLog) {
  const std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  WriteBytes(prefs, "not a store");
  const ChildRun run = RunLarkspin({"--headless", "--speed", "--quiet", "--seconds", "0.5",
                                    "--scene", kSmallScene, "--prefs", prefs.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, StartsWith("headless run: 30 frames"));
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace larkspin
