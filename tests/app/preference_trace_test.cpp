// Preference writes in the trace, and the balance written behind the game's back.
#include "app/preference_trace.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "economy/cash_manager.h"
#include "feedback/recorded_services.h"
#include "platform/services/recording_events.h"
#include "platform/core/scene.h"
#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

std::vector<std::string> Lines(const RecordingEvents& trace) {
  std::vector<std::string> lines;
  for (const RecordedEvent& event : trace.Events()) {
    std::string line = event.kind;
    if (event.kind == "cash")
      line += " " + std::to_string(event.Number("old")) + "->" + std::to_string(event.Number("new")) + " " +
              event.Text("cause");
    else
      line += " " + event.Text("key") + "=" + event.Text("value");
    lines.push_back(line);
  }
  return lines;
}

TEST(PreferenceTraceTest, TheGamesOwnChangesAreClaimedAndAWriteBehindItsBackIsUnknown) {
  test::RecordedServices recorded;
  RecordingEvents trace;
  RunTally tally(trace, 0);
  Services services = recorded.services;
  services.events = &tally;
  TracePreferenceWrites(recorded.preferences, tally);
  Scene scene(1, &services);
  CashManager* cash = nullptr;
  {
    Scene::BuildScope build(scene);
    cash = &scene.CreateObject("Bank").AddComponent<CashManager>();
  }
  recorded.preferences.SetInt("TotalCash", 100);
  recorded.preferences.SetInt("TotalCash", 100);
  recorded.preferences.SetInt("Sound", 1);
  cash->AddCash(5);

  EXPECT_EQ(Lines(trace), (std::vector<std::string>{"cash 0->75 start",
                                                    "pref_written TotalCash=75",
                                                    "pref_written TotalCash=100",
                                                    "cash 75->100 unknown",
                                                    "pref_written TotalCash=100",
                                                    "pref_written Sound=1",
                                                    "cash 100->105 scene_add_cash",
                                                    "pref_written TotalCash=105"}));
}

// Another connection holding the write lock stands in for a full disk: from the failed write on,
// the trace says the values are no longer saved.
TEST(PreferenceTraceTest, WritesAfterTheFileStoppedSavingAreTracedAsUnsaved) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  ASSERT_TRUE(opened.store);
  opened.store->SetProblemListener([](const std::string&) {});
  RecordingEvents trace;
  RunTally tally(trace, 0);
  TracePreferenceWrites(*opened.store, tally);
  opened.store->SetInt("Sound", 1);
  // In the file before the other program comes, so that its lock waits for no commit of ours.
  opened.store->Flush();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  const SqliteDatabase otherProgram(raw);
  sqlite3_busy_timeout(raw, 5000);
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Handed to the store while it still saves; its commit fails behind the frames, and the
  // store knows it once the commit has come back (here at the flush).
  opened.store->SetInt("Sound", 0);
  opened.store->Flush();
  opened.store->SetInt("Vibration", 1);
  EXPECT_EQ(Lines(trace), (std::vector<std::string>{"pref_written Sound=1", "pref_written Sound=0",
                                                    "pref_unsaved Vibration=1"}));
}

}  // namespace
}  // namespace larkspin
