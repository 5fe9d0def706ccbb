#pragma once
// What a loading station serves. Only the press follows a path of its own; every other kind
// loads the same way.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class ActivityType : std::int32_t {
  None = 0,
  DiamondMachine = 1,
  RingMachine = 2,
  CrownMachine = 3,
  DisplayTable = 4,
};

template <>
struct EnumNames<ActivityType> {
  static constexpr std::string_view kTypeName = "ActivityType";
  static std::span<const EnumEntry<ActivityType>> Entries() {
    static constexpr EnumEntry<ActivityType> entries[] = {{"None", ActivityType::None},
                                                          {"DiamondMachine", ActivityType::DiamondMachine},
                                                          {"RingMachine", ActivityType::RingMachine},
                                                          {"CrownMachine", ActivityType::CrownMachine},
                                                          {"DisplayTable", ActivityType::DisplayTable}};
    return entries;
  }
};

}  // namespace larkspin
