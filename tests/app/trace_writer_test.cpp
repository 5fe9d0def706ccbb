// The trace writer: the stamp and fields of each line, design events passed through, and the
// secret key kept out whatever reports it.

#include "app/trace_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "analytics/recording_publisher.h"
#include "analytics/service_clock.h"
#include "app/traced_analytics.h"
#include "file_size_limit.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using nlohmann::json;

// Each test gets its own directory and trace file. The members outlive the writers, which are
// locals of the test bodies, so the problems stream is still there when a writer goes away.
class TraceWriterTest : public testing::Test {
 protected:
  // Takes the writer out of the variant that Open returns. If opening failed, std::get throws and
  // the test ends there.
  std::unique_ptr<TraceWriter> Open(std::string secret) {
    auto opened = TraceWriter::Open(file, std::move(secret), problems);
    return std::move(std::get<std::unique_ptr<TraceWriter>>(opened));
  }
  // Reads the file afresh while the writer is still open, so a line must have reached the file by
  // the time Report returns. A line cut short makes json::parse throw.
  std::vector<json> Lines() const {
    std::ifstream in(file);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  ScratchDirectory directory;
  // Built from directory, so it has to be declared after it.
  std::filesystem::path file = directory.path() / "trace.jsonl";
  std::ostringstream problems;
};

// Compares raw text, because nlohmann::json sorts its keys and parsing would lose the order of the
// fields.
TEST_F(TraceWriterTest, StampsEachLineWithTheFrameAndKeepsTheFieldsInOrder) {
  const auto trace = Open("");
  trace->SetFrame(12, 0.2);
  trace->Report("spot_paid", {{"spot", 3}, {"remaining", 40}, {"share", 0.5}, {"what", "ring"}});
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line,
            R"({"t":0.2,"f":12,"ev":"spot_paid","spot":3,"remaining":40,"share":0.5,"what":"ring"})");
}

// A customer whose payment the scene's teardown cuts short reports it after the run has ended.
TEST_F(TraceWriterTest, TheSummaryIsTheLastLine) {
  // Three reports go in and two lines come out: the one made after the summary is dropped.
  const auto trace = Open("");
  trace->Report("cash", {{"old", 0}, {"new", 75}});
  trace->Report("summary", {{"balance", 75}});
  trace->Report("customer_paid", {{"customer", 4}, {"notes", 2}, {"complete", 0}});
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["ev"], "summary");
}

TEST_F(TraceWriterTest, TheSecretKeyNeverReachesTheFile) {
  const auto trace = Open("s3cr3t");
  // The value only contains the secret, yet it is replaced whole, so the characters around it do
  // not show either.
  trace->Report("pref_written", {{"key", "gaSecretKey"}, {"value", "xs3cr3tx"}});
  // Here the secret stands in the key field: that field is hidden and the harmless value "1"
  // stays.
  trace->Report("pref_written", {{"key", "s3cr3t"}, {"value", "1"}});
  EXPECT_EQ(Lines(), (std::vector<json>{
      json::parse(R"j({"t":0.0,"f":0,"ev":"pref_written","key":"gaSecretKey","value":"(hidden)"})j"),
      json::parse(R"j({"t":0.0,"f":0,"ev":"pref_written","key":"(hidden)","value":"1"})j")}));
}

TEST_F(TraceWriterTest, DesignEventsAreTracedAndStillSent) {
  const auto trace = Open("");
  ServiceClock clock;
  RecordingPublisher sent(clock);
  // Wraps the real publisher: one call has to give both a trace line and an event in sent.
  TracedPublisher publisher(sent, *trace);
  publisher.TrackDesignEvent("Gameplay:PressUnlocked", 1.0f);
  EXPECT_EQ(Lines(), (std::vector<json>{json::parse(
      R"({"t":0.0,"f":0,"ev":"design_event","name":"Gameplay:PressUnlocked","value":1.0})")}));
  ASSERT_EQ(sent.Events().size(), 1u);
  EXPECT_EQ(sent.Events()[0].name, "Gameplay:PressUnlocked");
}

// A full disk mid-run: said once, the trace ends at its last whole line, and the writer knows
// the trace is incomplete.
TEST_F(TraceWriterTest, AFullDiskIsSaidOnceAndTheTraceEndsAtAWholeLine) {
  const auto trace = Open("");
  trace->Report("unlocked", {{"index", 0}, {"name", "Press"}});
  const std::string first = ReadBytes(file);
  EXPECT_TRUE(trace->Complete());
  {
    // Leaves room for 10 bytes more, so the next line can be written only in part. Those bytes
    // must be gone again at the end, when the file is compared with first.
    const test::FileSizeLimit full(first.size() + 10);
    trace->Report("unlocked", {{"index", 1}, {"name", "Cutter"}});
    trace->Report("unlocked", {{"index", 2}, {"name", "Ring table"}});
  }
  // The limit is lifted by now and this line would fit, but a writer that has failed once writes
  // nothing more.
  trace->Report("summary", {{"frames", 3}});
  EXPECT_FALSE(trace->Complete());
  EXPECT_EQ(ReadBytes(file), first);
  // The whole text is compared, so a second message for the later reports would fail here.
  EXPECT_EQ(problems.str(), "larkspin: " + file.string() +
                                ": cannot write the trace: File too large; it is incomplete, ending at its last whole line\n");
}

}  // namespace
}  // namespace larkspin
