/*
 * Ties each easing curve to a fixed number and to a text name. Ease in easing.cpp switches on the
 * enum, and the EnumNames specialization pairs the same values with their names. A new curve needs
 * an enumerator, a table entry and a case in Ease; without the case it would run linearly.
 */
#pragma once
// The easing choice of a tween. The numbers are the ones designers write in scene files; note that
// the first group runs quadratic out (2) before quadratic in (3), while every later group runs in,
// out, in-out. A number outside the list eases linearly.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"

namespace larkspin {

// Each value is written out, so adding or moving a line does not renumber the others. The fixed
// underlying type lets the enum hold any 32-bit number, also one that has no enumerator.
enum class EaseType : std::int32_t {
  None = 0,  // linear
  // A value of its own, though Ease gives it the same curve as None.
  Linear = 1,
  QuadraticOut = 2,
  QuadraticIn = 3,
  QuadraticInOut = 4,
  CubicIn = 5,
  CubicOut = 6,
  CubicInOut = 7,
  QuarticIn = 8,
  QuarticOut = 9,
  QuarticInOut = 10,
  QuinticIn = 11,
  QuinticOut = 12,
  QuinticInOut = 13,
  SineIn = 14,
  SineOut = 15,
  SineInOut = 16,
  ExponentialIn = 17,
  ExponentialOut = 18,
  ExponentialInOut = 19,
  CircularIn = 20,
  CircularOut = 21,
  CircularInOut = 22,
  BounceIn = 23,
  BounceOut = 24,
  BounceInOut = 25,
  BackIn = 26,
  BackOut = 27,
  BackInOut = 28,
  ElasticIn = 29,
  ElasticOut = 30,
  ElasticInOut = 31,
  Spring = 32,
  Shake = 33,
  Punch = 34,
};

// The names are plain strings, not derived from the enumerators: renaming one side leaves the
// other as it was.
template <>
struct EnumNames<EaseType> {
  static constexpr std::string_view kTypeName = "EaseType";
  static std::span<const EnumEntry<EaseType>> Entries() {
    // Static storage keeps the array alive after the call, so the returned span stays valid.
    static constexpr EnumEntry<EaseType> entries[] = {
        {"None", EaseType::None},
        {"Linear", EaseType::Linear},
        {"QuadraticOut", EaseType::QuadraticOut},
        {"QuadraticIn", EaseType::QuadraticIn},
        {"QuadraticInOut", EaseType::QuadraticInOut},
        {"CubicIn", EaseType::CubicIn},
        {"CubicOut", EaseType::CubicOut},
        {"CubicInOut", EaseType::CubicInOut},
        {"QuarticIn", EaseType::QuarticIn},
        {"QuarticOut", EaseType::QuarticOut},
        {"QuarticInOut", EaseType::QuarticInOut},
        {"QuinticIn", EaseType::QuinticIn},
        {"QuinticOut", EaseType::QuinticOut},
        {"QuinticInOut", EaseType::QuinticInOut},
        {"SineIn", EaseType::SineIn},
        {"SineOut", EaseType::SineOut},
        {"SineInOut", EaseType::SineInOut},
        {"ExponentialIn", EaseType::ExponentialIn},
        {"ExponentialOut", EaseType::ExponentialOut},
        {"ExponentialInOut", EaseType::ExponentialInOut},
        {"CircularIn", EaseType::CircularIn},
        {"CircularOut", EaseType::CircularOut},
        {"CircularInOut", EaseType::CircularInOut},
        {"BounceIn", EaseType::BounceIn},
        {"BounceOut", EaseType::BounceOut},
        {"BounceInOut", EaseType::BounceInOut},
        {"BackIn", EaseType::BackIn},
        {"BackOut", EaseType::BackOut},
        {"BackInOut", EaseType::BackInOut},
        {"ElasticIn", EaseType::ElasticIn},
        {"ElasticOut", EaseType::ElasticOut},
        {"ElasticInOut", EaseType::ElasticInOut},
        {"Spring", EaseType::Spring},
        {"Shake", EaseType::Shake},
        {"Punch", EaseType::Punch},
    };
    return entries;
  }
};

}  // namespace larkspin
