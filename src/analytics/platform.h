#pragma once
// The mobile platforms the GameAnalytics settings know a build for. Stored and compared as a
// signed 32-bit value; a value other than these two stands for no platform the game builds for.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class Platform : std::int32_t { Android = 0, iOS = 1 };

template <>
struct EnumNames<Platform> {
  static constexpr std::string_view kTypeName = "Platform";
  static std::span<const EnumEntry<Platform>> Entries() {
    static constexpr EnumEntry<Platform> entries[] = {{"Android", Platform::Android}, {"iOS", Platform::iOS}};
    return entries;
  }
};

}  // namespace larkspin
