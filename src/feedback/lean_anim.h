/*
 * Defines an enum for the kinds of motion and, by specialising EnumNames, the table that pairs its
 * values with their names.
 */
#pragma once
// What a prop's looping motion animates.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class LeanAnim : std::int32_t { IsMove = 0, IsRotate = 1, IsScale = 2 };

template <>
struct EnumNames<LeanAnim> {
  static constexpr std::string_view kTypeName = "LeanAnim";
  static std::span<const EnumEntry<LeanAnim>> Entries() {
    // Static, so the returned span stays valid after the call. A new enumerator needs its own row
    // here.
    static constexpr EnumEntry<LeanAnim> entries[] = {{"IsMove", LeanAnim::IsMove},
                                                      {"IsRotate", LeanAnim::IsRotate},
                                                      {"IsScale", LeanAnim::IsScale}};
    return entries;
  }
};

}  // namespace larkspin
