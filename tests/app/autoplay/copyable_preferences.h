#pragma once
// Preferences in memory that can be copied: a saved game frozen at one moment, to start a run
// from it later while the first run goes on.

#include <map>
#include <optional>
#include <string>

#include "platform/storage/preferences.h"

namespace larkspin::test {

class CopyablePreferences final : public Preferences {
 public:
  CopyablePreferences() = default;
  // The values only; a listener stays with the store it was set on.
  CopyablePreferences(const CopyablePreferences& other) : Preferences(), values_(other.values_) {}
  CopyablePreferences& operator=(const CopyablePreferences& other) {
    values_ = other.values_;
    return *this;
  }

 private:
  std::string Where() const override { return "memory"; }
  std::optional<PreferenceValue> Find(std::string_view key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  bool Store(std::string_view key, const PreferenceValue& value) override {
    values_.insert_or_assign(std::string(key), value);
    return true;
  }

  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace larkspin::test
