// A scripted headless run and its trace, as a test harness or a player's script sees them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/child_process.h"
#include "app/tiny_shop.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using nlohmann::json;

// Runs the built program as a child process on files in a scratch directory and judges it by its
// exit status, its two output streams and the JSON-lines trace it leaves. The fixture writes the
// tiny shop scene, each test writes its script, and only then does the child start with the
// command and environment put together here. TraceLines reads the trace back, either after the
// child has ended or while it is still running. A derived, parameterised fixture sends bad scripts
// through the same command line.
class HeadlessTraceTest : public testing::Test {
 protected:
  HeadlessTraceTest() { WriteBytes(scene, kTinyShop); }

  // Built from the path fields at the time of the call, so a test that changes a path must do so
  // first. "--speed" has to stay at index 1, because the wall-clock test erases it by position.
  // With a step of 0.05 s, "0.5" seconds makes 10 frames.
  std::vector<std::string> Arguments(const std::string& seconds) const {
    return {"--headless", "--speed",       "--seconds", seconds,         "--dt",
            "0.05",       "--scene",       scene.string(), "--prefs",      prefs.string(),
            "--trace",    trace.string(),  "--script",     script.string()};
  }
  // Both variables point into the scratch directory, so whatever the child puts under them lands
  // beside the test's files and not in the real home directory.
  std::map<std::string, std::string> Environment() const {
    return {{"HOME", directory.path().string()}, {"XDG_DATA_HOME", directory.path().string()}};
  }

  // Every line of the trace so far; each must be a whole JSON object.
  std::vector<json> TraceLines() const {
    // A trace that does not exist yet gives a stream that fails at once, and so an empty list. The
    // polling test counts on this, since it may look before the child has made the file.
    std::ifstream in(trace);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(json::accept(line)) << line;
      // The last argument turns exceptions off: a broken line becomes a discarded value, the check
      // above records the failure, and the remaining lines are still read.
      lines.push_back(json::parse(line, nullptr, false));
    }
    return lines;
  }

  // Must stay the first field: members are initialised in the order they are declared, and each
  // path below is made from this one.
  ScratchDirectory directory;
  std::filesystem::path scene = directory.path() / "tiny.json";
  std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  std::filesystem::path trace = directory.path() / "trace.jsonl";
  std::filesystem::path script = directory.path() / "play.txt";
};

TEST_F(HeadlessTraceTest, AScriptTapsAndPressesAndTheTraceTellsTheRun) {
  // At 0.05 s a frame, 0.31 s falls between frame 6 (0.30) and frame 7 (0.35), so the tap shows up
  // in frame 7 of the trace. The bonus of 9 takes the balance from 75 to 84.
  WriteBytes(script, "0.2 key G\n0.31 tap HUD/Bonus  # +9\n0.31 stick 1 0\n");
  const ChildRun run = RunChild(LARKSPIN_BINARY, Arguments("0.5"), Environment());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "headless run: 10 frames, 0.500 game seconds, 4 objects in the scene, "
                     "balance 84\n");

  const std::vector<json> lines = TraceLines();
  std::vector<json> events;
  for (const json& line : lines) {
    ASSERT_TRUE(line.is_object());
    ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << line;
    ASSERT_TRUE(line.contains("f") && line["f"].is_number_unsigned()) << line;
    ASSERT_TRUE(line.contains("ev") && line["ev"].is_string()) << line;
    // Time is tied to the frame count, not to a clock: frame 7 must say 0.35.
    EXPECT_DOUBLE_EQ(line["t"].get<double>(), line["f"].get<double>() * 0.05) << line;
    json event = line;
    // What is left after the erasing must be the same on every run, so that the whole list can be
    // compared. The time was checked just above, while wall seconds and memory use differ between
    // runs and get only a bound. Erasing a key the line does not have does nothing.
    event.erase("t");
    event.erase("wall_seconds");
    if (line["ev"] == "health") {
      EXPECT_GT(line["rss_kb"].get<std::int64_t>(), 0) << line;
      event.erase("rss_kb");
    }
    events.push_back(event);
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_GE(lines.back()["wall_seconds"].get<double>(), 0.0);
  // Each change of the balance comes with its cause, just before it is written.
  EXPECT_EQ(events, (std::vector<json>{
      json::parse(R"({"f":0,"ev":"cash","old":0,"new":75,"cause":"start"})"),
      json::parse(R"({"f":0,"ev":"pref_written","key":"TotalCash","value":"75"})"),
      json::parse(R"({"f":0,"ev":"health","pool_in_use":0,"pool_copies":0,"busiest":"",
                      "busiest_in_use":0})"),
      json::parse(R"({"f":7,"ev":"cash","old":75,"new":84,"cause":"click"})"),
      json::parse(R"({"f":7,"ev":"pref_written","key":"TotalCash","value":"84"})"),
      json::parse(R"({"f":10,"ev":"health","pool_in_use":0,"pool_copies":0,"busiest":"",
                      "busiest_in_use":0})"),
      json::parse(R"({"f":10,"ev":"summary","balance":84,"unlocked_count":0,"unlocked":"","inventory_entries":0,
                      "customers_served":0,"notes_collected":0,"cash_lerp_notes":0,"notes_paid":0,
                      "cash_paid":0,"lost":0,"frames":10})")}));
}

TEST_F(HeadlessTraceTest, EachLineIsOnDiskAsSoonAsItIsWritten) {
  WriteBytes(script, "1 tap HUD/Bonus\n");
  RunningChild child(LARKSPIN_BINARY, Arguments("1000000"), Environment());
  // The child runs on without end; the tap's lines must show up while it does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::vector<json> lines;
  // The start's two lines, a health line and the tap's two.
  while (lines.size() < 5 && std::chrono::steady_clock::now() < deadline) {
    // Each turn reads the whole file again from the start. The 30 s deadline turns a trace that is
    // held back in a buffer into a failed check instead of a test that hangs.
    std::this_thread::yield();
    lines = TraceLines();
  }
  child.Kill();
  lines = TraceLines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3]["ev"], "cash");
  EXPECT_EQ(lines[3]["new"], 84);
}

struct BadScript {
  const char* name;
  const char* text;
  // After "larkspin: <script>:".
  const char* message;
};

void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

// The base fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadScriptRunTest : public HeadlessTraceTest,
                         public testing::WithParamInterface<BadScript> {};

TEST_P(BadScriptRunTest, StopsWithTheFileLineAndWhatWasExpected) {
  WriteBytes(script, GetParam().text);
  const ChildRun run = RunChild(LARKSPIN_BINARY, Arguments("1"), Environment());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "larkspin: " + script.string() + ":" + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptRunTest,
    testing::Values(
        BadScript{"BadLine", "0 release\n0.5 key Q\n",
                  "2: key: expected one of G, U, P, O, R, got 'Q'"},
        BadScript{"WalkWithoutAPlayer", "0 walk HUD/Bonus\n",
                  "1: walk: expected a player (PlayerMovement with a CharacterMover and a "
                  "joystick), found none"},
        BadScript{"AbsentButton", "0.5 tap HUD/Play\n",
                  "1: tap: expected an object at 'HUD/Play', found none"}),
    [](const testing::TestParamInfo<BadScript>& testCase) { return testCase.param.name; });

TEST_F(HeadlessTraceTest, AnUnwritableTraceStopsTheRunNamingIt) {
  WriteBytes(script, "");
  // Set before Arguments is called, which reads the field. The parent directory does not exist, so
  // the file cannot be created.
  trace = directory.path() / "no_such_dir" / "trace.jsonl";
  const ChildRun run = RunChild(LARKSPIN_BINARY, Arguments("1"), Environment());
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, testing::StartsWith("larkspin: " + trace.string() +
                                           ": cannot write the trace file: "));
}

TEST_F(HeadlessTraceTest, WithoutSpeedTheRunKeepsToTheWallClock) {
  WriteBytes(script, "");
  std::vector<std::string> arguments = Arguments("0.3");
  arguments.erase(arguments.begin() + 1);  // --speed
  const ChildRun run = RunChild(LARKSPIN_BINARY, arguments, Environment());
  ASSERT_EQ(run.status, 0) << run.err;
  // Only a lower bound: a busy machine may take longer than 0.3 s, but a run that keeps to the
  // clock cannot take less.
  EXPECT_GE(TraceLines().back()["wall_seconds"].get<double>(), 0.3);
}

}  // namespace
}  // namespace larkspin
