// Reading back a soak run's trace: the lines the checks need, and a clear word on a bad one.
#include "soak/soak_trace.h"

#include <gtest/gtest.h>

#include "platform/storage/scratch_files.h"

namespace larkspin::soak {
namespace {

constexpr const char* kHealth0 =
    R"({"t":0.0,"f":0,"ev":"health","pool_in_use":0,"pool_copies":0,"busiest":"","busiest_in_use":0,"rss_kb":1000})";
constexpr const char* kHealth60 =
    R"({"t":60.0,"f":3600,"ev":"health","pool_in_use":5,"pool_copies":40,"busiest":"Money","busiest_in_use":3,"rss_kb":1200})";
// The books balance here too: 75 + 2 x 4 + 1 - 5 = 79.
constexpr const char* kSummary =
    R"({"t":120.0,"f":7200,"ev":"summary","balance":79,"unlocked_count":1,"unlocked":"Table","customers_served":2,"notes_collected":4,"cash_lerp_notes":1,"notes_paid":5,"cash_paid":5,"lost":0,"frames":7200,"wall_seconds":3.5})";

class SoakTraceTest : public testing::Test {
 protected:
  // Goes through a real file, so that opening and line splitting are tested along with the
  // parsing.
  std::variant<SoakTrace, std::string> Read(const std::string& lines) {
    WriteBytes(file, lines);
    return ReadSoakTrace(file);
  }

  // Must stay above file, whose initializer calls directory.path(): members are initialized in the
  // order they are declared.
  ScratchDirectory directory;
  std::filesystem::path file = directory.path() / "trace.jsonl";
};

TEST_F(SoakTraceTest, KeepsTheHealthLinesTheSummaryAndTheLastSaleAndUnlock) {
  // Two sales, at 12.5 s and 30 s, tell the last from the first, and the item_moved line among the
  // ones that are read must raise no error.
  const auto read = Read(std::string(kHealth0) + "\n" +
                         R"({"t":12.5,"f":750,"ev":"customer_served","customer":1,"table":"Diamond","jewels":2})" "\n"
                         R"({"t":20.0,"f":1200,"ev":"unlocked","index":0,"name":"Table"})" "\n"
                         R"({"t":30.0,"f":1800,"ev":"customer_served","customer":2,"table":"Diamond","jewels":1})" "\n"
                         R"({"t":31.0,"f":1860,"ev":"item_moved","item":"Money","kind":"Money","from":"pool","to":"Cash"})" "\n" +
                         kHealth60 + "\n" + kSummary + "\n");
  // The message is only evaluated when the assertion fails, so std::get finds the string there and
  // doesn't throw.
  ASSERT_TRUE(std::holds_alternative<SoakTrace>(read)) << std::get<std::string>(read);
  const SoakTrace& trace = std::get<SoakTrace>(read);
  ASSERT_EQ(trace.health.size(), 2u);
  EXPECT_EQ(trace.health[1].time, 60.0);
  EXPECT_EQ(trace.health[1].poolInUse, 5);
  EXPECT_EQ(trace.health[1].poolCopies, 40);
  EXPECT_EQ(trace.health[1].busiest, "Money");
  EXPECT_EQ(trace.health[1].busiestInUse, 3);
  EXPECT_EQ(trace.health[1].residentKib, 1200);
  ASSERT_TRUE(trace.summary.has_value());
  EXPECT_EQ(trace.summary->balance, 79);
  EXPECT_EQ(trace.summary->notesCollected, 4);
  EXPECT_EQ(trace.summary->cashLerpNotes, 1);
  EXPECT_EQ(trace.summary->cashPaid, 5);
  EXPECT_EQ(trace.summary->customersServed, 2);
  EXPECT_EQ(trace.summary->frames, 7200);
  EXPECT_EQ(trace.summary->wallSeconds, 3.5);
  EXPECT_EQ(trace.lastSale, 30.0);
  EXPECT_EQ(trace.lastUnlock, 20.0);
}

// A trace that ends early is still a good read; the missing summary becomes a failure only in
// Judge.
TEST_F(SoakTraceTest, ARunCutShortHasNoSummary) {
  const auto read = Read(std::string(kHealth0) + "\n");
  ASSERT_TRUE(std::holds_alternative<SoakTrace>(read));
  EXPECT_FALSE(std::get<SoakTrace>(read).summary.has_value());
  EXPECT_FALSE(std::get<SoakTrace>(read).lastSale.has_value());
}

struct BadTrace {
  const char* name;
  std::string lines;
  // After "<file>:".
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadTrace& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter, as SoakTraceTest already brings testing::Test;
// TestWithParam would bring it a second time.
class BadSoakTraceTest : public SoakTraceTest, public testing::WithParamInterface<BadTrace> {};

TEST_P(BadSoakTraceTest, NamesTheLineAndTheFieldAndWhatWasExpected) {
  const auto read = Read(GetParam().lines);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), file.string() + ":" + GetParam().message);
}

// Each case fails at a different step. NoKind stops in KindOf; CutMidLine still has its whole ev,
// so it gets through KindOf and fails in Parse; HealthWithoutMemory parses but lacks the field
// that is read last; the line after the summary is sound in itself and wrong only by its place.
// Where another line comes first, the expected number is 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadSoakTraceTest,
    testing::Values(
        BadTrace{"NoKind", std::string(kHealth0) + "\n{\"t\":1.0,\"f\":60}\n",
                 "2: ev: expected the event's kind"},
        BadTrace{"HealthWithoutMemory",
                 R"({"t":0.0,"f":0,"ev":"health","pool_in_use":0,"pool_copies":0,"busiest":"","busiest_in_use":0})" "\n",
                 "1: rss_kb: expected a whole number"},
        BadTrace{"CutMidLine", std::string(kHealth0) + "\n{\"t\":60.0,\"f\":3600,\"ev\":\"health\",\"po\n",
                 "2: expected a JSON object"},
        BadTrace{"LineAfterTheSummary", std::string(kSummary) + "\n" + kHealth0 + "\n",
                 "2: expected nothing after the summary"}),
    [](const testing::TestParamInfo<BadTrace>& testCase) { return testCase.param.name; });

TEST(SoakTraceFileTest, AMissingTraceIsNamed) {
  // No line number is expected: the open fails before a line is read.
  const auto read = ReadSoakTrace("/nonexistent/trace.jsonl");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "/nonexistent/trace.jsonl: cannot read the trace");
}

}  // namespace
}  // namespace larkspin::soak
