// Input scripts: the commands each line reads as, and the one-line complaint for each bad line.

#include "app/input_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

// Gives script text to ParseInputScript and files to LoadInputScript, and checks which of the two
// results comes back: a script with its commands, or a one-line message. Good input is compared
// command by command, bad lines by the whole message through a table of cases. The file tests
// cover what happens before parsing, such as a missing file, a pipe or a byte order mark. The last
// test holds messages to a short, printable form whatever the input contains.
TEST(InputScriptTest, ReadsEveryCommandWithItsTimeAndLine) {
  const auto parsed = ParseInputScript(
      "# the first loop\n"
      "\n"
      "0 stick 0.5 -1\n"
      "  1.25\trelease   # let go\n"
      "1.25 key G\n"
      "2 key R\n"
      "3 tap HUD/Menu/Play Button\n"
      "4 walk Shop/Stone Pile\n"
      "5 wait\n",
      "first.txt");
  // The text after << is evaluated only when the check fails, so std::get is not asked for a
  // message that a good parse does not hold.
  ASSERT_TRUE(std::holds_alternative<InputScript>(parsed)) << std::get<std::string>(parsed);
  const InputScript& script = std::get<InputScript>(parsed);
  EXPECT_EQ(script.file, "first.txt");
  const std::vector<ScriptCommand> expected{
      {.time = 0, .action = ScriptAction::Stick, .x = 0.5f, .y = -1.0f, .line = 3},
      {.time = 1.25, .action = ScriptAction::Release, .line = 4},
      {.time = 1.25, .action = ScriptAction::Key, .key = Key::G, .line = 5},
      {.time = 2, .action = ScriptAction::Key, .key = Key::R, .line = 6},
      {.time = 3, .action = ScriptAction::Tap, .path = "HUD/Menu/Play Button", .line = 7},
      {.time = 4, .action = ScriptAction::Walk, .path = "Shop/Stone Pile", .line = 8},
      {.time = 5, .action = ScriptAction::Wait, .line = 9}};
  EXPECT_EQ(script.commands, expected);
}

// One script that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct BadLine {
  const char* name;
  const char* text;
  // The whole message: file, line and what was expected.
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class BadScriptLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLineTest, NamesTheFileTheLineAndWhatWasExpected) {
  const auto parsed = ParseInputScript(GetParam().text, "play.txt");
  // Stops here if the bad line was accepted, since std::get below would otherwise throw.
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_EQ(std::get<std::string>(parsed), GetParam().message);
}

// Rows worth keeping: "inf" is refused although common number readers accept it; "1 tap # nothing"
// shows that the comment is cut off before the path is looked for; "2" followed by "1" shows that
// times may not go back, with the earlier time named in the message. Most texts have no final
// newline, so the last line must count without one.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLineTest,
    testing::Values(
        BadLine{"NoTime", "# start\nstick 1 0\n",
                "play.txt:2: expected a game time in seconds (0 or more), got 'stick'"},
        BadLine{"NegativeTime", "-1 release",
                "play.txt:1: expected a game time in seconds (0 or more), got '-1'"},
        BadLine{"EndlessTime", "inf release",
                "play.txt:1: expected a game time in seconds (0 or more), got 'inf'"},
        BadLine{"TimeGoesBack", "2 release\n1 release",
                "play.txt:2: expected a time of at least 2 (the line before's), got '1'"},
        BadLine{"NoCommand", "1", "play.txt:1: expected a command (stick, release, key, tap, "
                                  "walk, wait), got ''"},
        BadLine{"UnknownCommand", "1 jump", "play.txt:1: expected a command (stick, release, "
                                            "key, tap, walk, wait), got 'jump'"},
        BadLine{"StickOneNumber", "1 stick 1",
                "play.txt:1: stick: expected two numbers x y from -1 to 1, got '1'"},
        BadLine{"StickOutOfRange", "1 stick 0 1.5",
                "play.txt:1: stick: expected two numbers x y from -1 to 1, got '0 1.5'"},
        BadLine{"StickThreeNumbers", "1 stick 0 1 0",
                "play.txt:1: stick: expected two numbers x y from -1 to 1, got '0 1 0'"},
        BadLine{"UnknownKey", "1 key Escape",
                "play.txt:1: key: expected one of G, U, P, O, R, got 'Escape'"},
        BadLine{"LowerCaseKey", "1 key g",
                "play.txt:1: key: expected one of G, U, P, O, R, got 'g'"},
        BadLine{"TapWithoutPath", "1 tap # nothing", "play.txt:1: tap: expected an object path"},
        BadLine{"WalkWithoutPath", "1 walk", "play.txt:1: walk: expected an object path"},
        BadLine{"ReleaseWithMore", "1 release now",
                "play.txt:1: release: expected nothing after it, got 'now'"},
        BadLine{"WaitWithMore", "1 wait 5",
                "play.txt:1: wait: expected nothing after it, got '5'"}),
    [](const testing::TestParamInfo<BadLine>& testCase) { return testCase.param.name; });

TEST(InputScriptTest, AFileThatCannotBeReadIsNamed) {
  const ScratchDirectory directory;
  const std::filesystem::path missing = directory.path() / "none.txt";
  const std::filesystem::path pipe = directory.path() / "pipe.txt";
  // Nothing opens the other end, so a plain open for reading would block. The loader has to look
  // at the kind of file first.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A directory would read as an empty script, a pipe without a writer would never start.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {missing, missing.string() + ": cannot read the input script: No such file or directory"},
      {directory.path(), directory.path().string() + ": cannot read the input script: is a directory, expected a regular file"},
      {pipe, pipe.string() + ": cannot read the input script: is a pipe, expected a regular file"},
  };
  for (const auto& [file, expected] : cases) {
    const auto loaded = LoadInputScript(file);
    // Here a hard stop leaves the loop and names the file, before the message is taken out of a
    // result that has none.
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << file;
    EXPECT_EQ(std::get<std::string>(loaded), expected);
  }
}

TEST(InputScriptTest, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
  const ScratchDirectory directory;
  const std::filesystem::path file = directory.path() / "play.txt";
  // The literal is in two parts because a hex escape takes in as many hex digits as follow, and
  // the "0" of "0.5" would join "\xBF". The stream is a temporary, so the file is written out and
  // closed by the end of the statement, before it is loaded.
  std::ofstream(file) << "\xEF\xBB\xBF" "0.5 key G\n";
  const auto loaded = LoadInputScript(file);
  ASSERT_TRUE(std::holds_alternative<InputScript>(loaded)) << std::get<std::string>(loaded);
  EXPECT_EQ(std::get<InputScript>(loaded).commands.size(), 1u);
}

// A binary file or a 10 MB line is cut and escaped in the message, never echoed whole.
TEST(InputScriptTest, BinaryBytesAndAHugeLineAreCutAndEscaped) {
  // The length 8 counts the digit, the space, three unprintable bytes and "[2J". The time 1 is
  // good, so the complaint is about the command. Its bytes must come out escaped, because printed
  // raw they would be a terminal's clear-screen sequence.
  const auto binary = ParseInputScript(std::string("1 \x01\xff\x1b[2J", 8), "play.txt");
  EXPECT_EQ(std::get<std::string>(binary),
            "play.txt:1: expected a command (stick, release, key, tap, walk, wait), got '\\x01\\xff\\x1b[2J'");
  // The final "x" spoils the number, so the whole word of 10,000,001 characters is the faulty
  // part. The message shows its first 60 characters and then "...".
  const auto huge = ParseInputScript(std::string(10'000'000, '7') + "x key G", "play.txt");
  EXPECT_EQ(std::get<std::string>(huge),
            "play.txt:1: expected a game time in seconds (0 or more), got '" + std::string(60, '7') + "...'");
}

}  // namespace
}  // namespace larkspin
