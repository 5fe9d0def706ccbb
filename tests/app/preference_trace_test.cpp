// Preference writes in the trace, and the balance written behind the game's back.
#include "app/preference_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/cash_manager.h"
#include "feedback/recorded_services.h"
#include "platform/recording_events.h"
#include "platform/scene.h"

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

}  // namespace
}  // namespace larkspin
