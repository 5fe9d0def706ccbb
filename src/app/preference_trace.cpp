/*
 * Installs a listener that turns each preference write into a trace line and holds writes of the
 * cash key against the tally's balance.
 */
#include "app/preference_trace.h"

#include <charconv>
#include <cstdint>

#include "economy/cash_manager.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {

void TracePreferenceWrites(Preferences& preferences, RunTally& tally) {
  const std::string_view cashKey = CashManager::hashKeyCash.Name();
  // A store of another type gives null here, and its writes count as saved.
  const auto* file = dynamic_cast<const SqlitePreferences*>(&preferences);
  preferences.SetWriteListener([&tally, cashKey, file](std::string_view key, std::string_view value) {
    const bool saved = !file || file->IsSaving();
    tally.Report(saved ? "pref_written" : "pref_unsaved", {{"key", key}, {"value", value}});
    std::int32_t written = 0;
    const char* end = value.data() + value.size();
    // The number must reach the end of the value: "12x" is not taken for a balance.
    if (key != cashKey || std::from_chars(value.data(), end, written).ptr != end) return;
    if (written == tally.Balance()) return;
    // Going through the tally also moves its balance to the written one, so writing the same value
    // again adds no second line.
    tally.Report("cash", {{"old", tally.Balance()}, {"new", written}, {"cause", "unknown"}});
  });
}

}  // namespace larkspin
