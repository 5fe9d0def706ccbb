#pragma once
// The shapes a ShapeRenderer draws: the plain primitives, and the game's own low-poly models by
// name. The numbers are the ones designers may write in scene files.

#include <cstdint>
#include <span>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class PrimitiveShape : std::int32_t {
  Box = 0,
  Sphere = 1,
  Cylinder = 2,
  Capsule = 3,
  Stone = 4,
  Diamond = 5,
  Ring = 6,
  Crown = 7,
  Note = 8,
  Character = 9,
};

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::string_view kTypeName = "PrimitiveShape";
  static std::span<const EnumEntry<PrimitiveShape>> Entries() {
    static constexpr EnumEntry<PrimitiveShape> entries[] = {
        {"Box", PrimitiveShape::Box},         {"Sphere", PrimitiveShape::Sphere},
        {"Cylinder", PrimitiveShape::Cylinder}, {"Capsule", PrimitiveShape::Capsule},
        {"Stone", PrimitiveShape::Stone},     {"Diamond", PrimitiveShape::Diamond},
        {"Ring", PrimitiveShape::Ring},       {"Crown", PrimitiveShape::Crown},
        {"Note", PrimitiveShape::Note},       {"Character", PrimitiveShape::Character}};
    return entries;
  }
};

}  // namespace larkspin
