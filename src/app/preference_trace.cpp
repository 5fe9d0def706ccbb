#include "app/preference_trace.h"

#include <charconv>
#include <cstdint>

#include "economy/cash_manager.h"

namespace larkspin {

void TracePreferenceWrites(Preferences& preferences, EventReporter& events) {
  const std::string_view cashKey = CashManager::hashKeyCash.Name();
  // The balance reads 0 while nothing is stored.
  std::int32_t balance = preferences.GetInt(cashKey);
  preferences.SetWriteListener(
      [&events, cashKey, balance](std::string_view key, std::string_view value) mutable {
        events.Report("pref_written", {{"key", key}, {"value", value}});
        std::int32_t written = 0;
        const char* end = value.data() + value.size();
        if (key != cashKey || std::from_chars(value.data(), end, written).ptr != end) return;
        if (written == balance) return;
        // Later work names the cause (a note collected, a spot paid).
        events.Report("cash", {{"old", balance}, {"new", written}, {"cause", "unknown"}});
        balance = written;
      });
}

}  // namespace larkspin
