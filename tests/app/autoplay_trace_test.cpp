// The autoplay's run as its trace tells it: seeded runs repeat to the line, and a run's money
// adds up from the notes it moved.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using json = nlohmann::json;

// Long enough for the tutorial, the first unlocks and customers at the diamond table.
constexpr const char* kGameSeconds = "400";

class AutoplayTraceTest : public testing::Test {
 protected:
  // The trace's lines; the run must have ended well.
  std::vector<std::string> Run(const std::string& name, const std::string& seed) {
    const std::filesystem::path trace = directory.path() / (name + ".jsonl");
    const ChildRun run = RunChild(
        LARKSPIN_BINARY,
        {"--headless", "--autoplay", "--speed", "--quiet", "--seconds", kGameSeconds, "--seed", seed,
         "--prefs", (directory.path() / (name + ".sqlite")).string(), "--trace", trace.string()},
        {{"HOME", directory.path().string()}, {"XDG_DATA_HOME", directory.path().string()}});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchDirectory directory;
};

// What the machine measured (wall time, resident memory) is the one thing a run may not repeat.
std::vector<std::string> WithoutMachineFigures(std::vector<std::string> lines) {
  for (std::string& line : lines) {
    if (line.find("wall_seconds") == std::string::npos && line.find("rss_kb") == std::string::npos) {
      continue;
    }
    json event = json::parse(line);
    event.erase("wall_seconds");
    event.erase("rss_kb");
    line = event.dump();
  }
  return lines;
}

TEST_F(AutoplayTraceTest, TheSameSeedGivesTheSameTraceAndTheMoneyAddsUp) {
  const std::vector<std::string> first = Run("first", "7");
  const std::vector<std::string> second = Run("second", "7");
  ASSERT_FALSE(first.empty());
  const std::vector<std::string> firstLines = WithoutMachineFigures(first);
  const std::vector<std::string> secondLines = WithoutMachineFigures(second);
  ASSERT_EQ(firstLines.size(), secondLines.size());
  for (std::size_t i = 0; i < firstLines.size(); ++i) {
    ASSERT_EQ(firstLines[i], secondLines[i]) << "the runs part at line " << i + 1;
  }
  // The seed is not ignored: customers come otherwise.
  EXPECT_NE(WithoutMachineFigures(Run("other", "8")), firstLines);

  // The balance follows from the cash lines alone, each starting where the last one ended.
  int balance = 0;
  std::map<std::string, int> byCause;
  int notesCollected = 0;
  for (const std::string& line : first) {
    const json event = json::parse(line);
    if (event["ev"] != "cash") continue;
    EXPECT_EQ(event["old"].get<int>(), balance) << line;
    balance = event["new"].get<int>();
    const std::string cause = event["cause"].get<std::string>();
    byCause[cause] += balance - event["old"].get<int>();
    notesCollected += cause == "note_collected";
  }
  EXPECT_EQ(byCause.count("unknown"), 0u) << "a balance change nobody claimed";

  const json summary = json::parse(first.back());
  ASSERT_EQ(summary["ev"], "summary");
  EXPECT_EQ(summary["balance"].get<int>(), balance);
  EXPECT_EQ(summary["notes_collected"].get<int>(), notesCollected);
  EXPECT_EQ(byCause["note_collected"], 2 * notesCollected);
  EXPECT_EQ(summary["balance"].get<int>(),
            75 + 2 * summary["notes_collected"].get<int>() +
                summary["cash_lerp_notes"].get<int>() - summary["cash_paid"].get<int>());
  EXPECT_GT(summary["notes_collected"].get<int>(), 0) << "the run never sold anything";
  EXPECT_GT(summary["unlocked_count"].get<int>(), 0);
  EXPECT_EQ(summary["lost"].get<int>(), 0);
}

}  // namespace
}  // namespace larkspin
