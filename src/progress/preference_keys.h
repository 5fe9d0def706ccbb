#pragma once
// Every key of the saved progress, with the type it is always written and read as. Components
// name their keys through these constants and read and write them through Read and Write, so a
// key can never be used with another type by mistake.
//
// Composed keys are a fixed prefix followed directly by a decimal index ("RequiredPrice3",
// "ItemUnlocked0"); they are built in place, without touching the heap.

#include <cassert>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/storage/preferences.h"

namespace larkspin::preference_keys {

// Strings are handed in as views, so that writing a constant such as kUnlocked copies nothing.
template <class V>
using ArgumentOf = std::conditional_t<std::is_same_v<V, std::string>, std::string_view, V>;

template <class V>
struct Key {
  using Value = V;
  std::string_view name;
  constexpr std::string_view Name() const { return name; }
};

template <class V>
class ComposedKey {
 public:
  using Value = V;
  ComposedKey(std::string_view prefix, std::int32_t index) {
    assert(prefix.size() + 11 <= sizeof text_);
    prefix.copy(text_, prefix.size());
    const auto end = std::to_chars(text_ + prefix.size(), text_ + sizeof text_, index);
    length_ = static_cast<std::size_t>(end.ptr - text_);
  }
  std::string_view Name() const { return {text_, length_}; }

 private:
  // The longest prefix below and the longest 32-bit integer, "-2147483648", fit.
  char text_[32];
  std::size_t length_ = 0;
};

// The player's balance.
inline constexpr Key<std::int32_t> TotalCash{"TotalCash"};
// Number of chained unlocks done: the index of the active unlock spot.
inline constexpr Key<std::int32_t> RecentUnlockCount{"RecentUnlockCount"};
// Index of the current tutorial step.
inline constexpr Key<std::int32_t> gameTutorial{"gameTutorial"};
// 0 until the first run is over, then 1.
inline constexpr Key<std::int32_t> FirstTime{"FirstTime"};
// Sound effects (Sound) and haptics (Vibration) play exactly when the value is 1.
inline constexpr Key<std::int32_t> Sound{"Sound"};
inline constexpr Key<std::int32_t> Vibration{"Vibration"};

// Remaining price of the unlock spot with this ItemIndex; 0 or below once paid.
inline ComposedKey<std::int32_t> RequiredPrice(std::int32_t spotIndex) { return {"RequiredPrice", spotIndex}; }
// The inventory entry with this index is unlocked exactly when the value equals kUnlocked.
inline ComposedKey<std::string> ItemUnlocked(std::int32_t itemIndex) { return {"ItemUnlocked", itemIndex}; }
inline constexpr std::string_view kUnlocked = "Unlocked";

// An absent key reads as `fallback`.
template <class K>
typename K::Value Read(const Preferences& preferences, const K& key, ArgumentOf<typename K::Value> fallback = {}) {
  if constexpr (std::is_same_v<typename K::Value, std::int32_t>)
    return preferences.GetInt(key.Name(), fallback);
  else
    return preferences.GetString(key.Name(), fallback);
}

template <class K>
void Write(Preferences& preferences, const K& key, ArgumentOf<typename K::Value> value) {
  if constexpr (std::is_same_v<typename K::Value, std::int32_t>)
    preferences.SetInt(key.Name(), value);
  else
    preferences.SetString(key.Name(), value);
}

template <class K>
bool Has(const Preferences& preferences, const K& key) {
  return preferences.HasKey(key.Name());
}

}  // namespace larkspin::preference_keys
