#pragma once
// Preferences that live only as long as the object: for tests, and for when the disk store
// cannot be opened.

#include <map>
#include <string>

#include "platform/storage/preferences.h"

namespace larkspin {

class MemoryPreferences final : public Preferences {
 private:
  std::string Where() const override { return "memory"; }
  std::optional<PreferenceValue> Find(std::string_view key) const override;
  bool Store(std::string_view key, const PreferenceValue& value) override;

  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace larkspin
