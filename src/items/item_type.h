#pragma once
// The four kinds of item. The values are stored and compared as signed 32-bit integers; note that
// Crown is 2 and Ring is 3.

#include <cstdint>
#include <span>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class ItemType : std::int32_t { Stone = 0, Diamond = 1, Crown = 2, Ring = 3 };

template <>
struct EnumNames<ItemType> {
  static constexpr std::string_view kTypeName = "ItemType";
  static std::span<const EnumEntry<ItemType>> Entries() {
    static constexpr EnumEntry<ItemType> entries[] = {{"Stone", ItemType::Stone},
                                                      {"Diamond", ItemType::Diamond},
                                                      {"Crown", ItemType::Crown},
                                                      {"Ring", ItemType::Ring}};
    return entries;
  }
};

}  // namespace larkspin
