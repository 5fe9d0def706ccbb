/*
 * Checks how design events reach events.jsonl in a scratch directory, and what happens when the
 * file cannot take them. Most tests send events through DesktopAnalytics, whose Update moves the
 * time stamped on them, and read the file back while the sender is still alive, so a write held in
 * a buffer would show as a missing line. The failure tests put something else at the file's path
 * or limit its size, and expect one message and no interruption. The last test drives the
 * publisher directly with its clock to check when it counts as started.
 */
#include "analytics/events_file_publisher.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "analytics/desktop_analytics.h"
#include "analytics/service_clock.h"
#include "file_size_limit.h"
#include "platform/core/captured_log.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

// Splits at line feeds and drops them. An empty file gives no lines, and a last line without its
// line feed still counts, so this does not show whether the file ends with one.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream text(ReadBytes(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

class EventsFilePublisherTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return scratch.path() / "events.jsonl"; }

  ScratchDirectory scratch;
};

// Each line is on disk as soon as the event is sent, stamped with the frame it was sent in.
TEST_F(EventsFilePublisherTest, WritesOneLineOfJsonPerEventAtOnce) {
  DesktopAnalytics analytics(scratch.path());
  analytics.TrackDesignEvent("Gameplay:TapToPlayClicked", 0.0f);
  EXPECT_EQ(Lines(File()), std::vector<std::string>{R"({"t":0.0,"name":"Gameplay:TapToPlayClicked","value":0.0})"});

  // Three frames of 0.25 s bring the time to 0.75, a value that binary floating point holds
  // exactly, so the text in the file can be compared literally.
  for (int frame = 0; frame < 3; ++frame) analytics.Update(0.25f);
  analytics.TrackDesignEvent("Tutorial:Step1", 0.0f);
  analytics.TrackDesignEvent("Gameplay:PressUnlocked", 1.5f);
  EXPECT_EQ(Lines(File()), (std::vector<std::string>{R"({"t":0.0,"name":"Gameplay:TapToPlayClicked","value":0.0})",
                                                     R"({"t":0.75,"name":"Tutorial:Step1","value":0.0})",
                                                     R"({"t":0.75,"name":"Gameplay:PressUnlocked","value":1.5})"}));
}

TEST_F(EventsFilePublisherTest, KeepsTheEventsOfEarlierRuns) {
  // Each temporary is destroyed at the end of its statement, so the second run opens a file the
  // first has finished with and has to append to it.
  DesktopAnalytics(scratch.path()).TrackDesignEvent("Facebook initialized", 0.0f);
  DesktopAnalytics(scratch.path()).TrackDesignEvent("Gameplay:TapToPlayClicked", 0.0f);
  const std::vector<std::string> lines = Lines(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Facebook initialized");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Gameplay:TapToPlayClicked");
}

// Names come from designers' item names: whatever they hold stays on its one line.
TEST_F(EventsFilePublisherTest, ANameWithQuotesOrLineBreaksStaysOnItsLine) {
  const std::string names[] = {"Gameplay:\"Big\" TableUnlocked", "Gameplay:Two\nLinesUnlocked",
                               "Gameplay:Back\\slashUnlocked", "Gameplay:Bague \xC3\xA0 rubisUnlocked"};
  {
    DesktopAnalytics analytics(scratch.path());
    for (const std::string& name : names) analytics.TrackDesignEvent(name, 0.0f);
  }
  const std::vector<std::string> lines = Lines(File());
  // A raw line break in the second name would make five lines out of four names; checking the
  // count first also keeps the index into names in range.
  ASSERT_EQ(lines.size(), std::size(names));
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(nlohmann::json::parse(lines[i])["name"], names[i]);
}

TEST_F(EventsFilePublisherTest, AFileThatCannotBeOpenedIsReportedOnceAndPlayGoesOn) {
  std::filesystem::create_directory(File());  // a directory where the file should be
  test::CapturedLog log;
  DesktopAnalytics analytics(scratch.path());
  analytics.TrackDesignEvent("Gameplay:TapToPlayClicked", 0.0f);
  analytics.TrackDesignEvent("Tutorial:Step1", 0.0f);
  // Two events were sent, but the whole log is compared, so a second message would fail the test.
  EXPECT_EQ(log.Text(), "error: " + File().string() +
                            ": cannot be opened for appending (Is a directory); design events will not be recorded\n");
}

// The game switches its log off once its scene is built; a lost event file still says so, once.
TEST_F(EventsFilePublisherTest, AFullDiskIsReportedOnceOnStderrWithTheLogSwitchedOff) {
  DesktopAnalytics analytics(scratch.path());
  // Longer than the message, which the capture of stderr writes to a file under the same limit.
  for (int i = 0; i < 8; ++i) analytics.TrackDesignEvent("Gameplay:TapToPlayClicked", 0.0f);
  // Eight lines of 57 bytes, line feed included, make 456 bytes. This size becomes the limit, so
  // the next event has no room for even one byte.
  const std::string before = ReadBytes(File());
  const bool wasEnabled = IsLoggingEnabled();
  SetLoggingEnabled(false);
  testing::internal::CaptureStderr();
  {
    // The limit holds for this block only. Both events inside it fail, yet stderr may carry just
    // one message.
    const test::FileSizeLimit full(before.size());
    analytics.TrackDesignEvent("Tutorial:Step1", 0.0f);
    analytics.TrackDesignEvent("Gameplay:PressUnlocked", 1.0f);
  }
  const std::string stderrText = testing::internal::GetCapturedStderr();
  SetLoggingEnabled(wasEnabled);
  EXPECT_EQ(stderrText, "larkspin: error: " + File().string() +
                            ": cannot be written (File too large); design events from now on will not be recorded\n");
  // The limit is gone and a write could succeed again, but after the first failure the publisher
  // stays off, so the file must still equal its earlier bytes.
  analytics.TrackDesignEvent("Tutorial:Step2", 0.0f);
  EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(EventsFilePublisherTest, APipeInsteadOfTheFileIsNotWaitedOn) {
  // Opening a pipe for writing normally blocks until a reader appears, and there is none here; a
  // publisher that waited would hang the test instead of reporting the failure.
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  test::CapturedLog log;
  DesktopAnalytics analytics(scratch.path());
  analytics.TrackDesignEvent("Gameplay:TapToPlayClicked", 0.0f);
  EXPECT_NE(log.Text().find(File().string() + ": cannot be opened for appending"), std::string::npos) << log.Text();
}

TEST_F(EventsFilePublisherTest, CountsAsStartedFromTheFirstFrameAndTellsItsListeners) {
  ServiceClock clock;
  EventsFilePublisher publisher(clock, File());
  int told = 0;
  publisher.SubscribeInitialized([&told] { ++told; });
  // Adds 100 rather than 1, so a call to the removed listener could not be mistaken for a second
  // call to the one that stays.
  const PublisherSdk::Subscription gone = publisher.SubscribeInitialized([&told] { told += 100; });
  publisher.UnsubscribeInitialized(gone);
  EXPECT_FALSE(publisher.IsInitialized());
  clock.Advance(0.25f);
  EXPECT_TRUE(publisher.IsInitialized());
  EXPECT_EQ(told, 1);
  // A later frame must not announce the start again.
  clock.Advance(0.25f);
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace larkspin
