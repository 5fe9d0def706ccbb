/*
 * Looks keys up in a map and overwrites on store, so a later write can change a key's type too.
 */
#include "platform/storage/memory_preferences.h"

namespace larkspin {

std::optional<PreferenceValue> MemoryPreferences::Find(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool MemoryPreferences::Store(std::string_view key, const PreferenceValue& value) {
  values_.insert_or_assign(std::string(key), value);
  return true;
}

}  // namespace larkspin
