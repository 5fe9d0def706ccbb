#pragma once
// The shape a ShapeRenderer draws, by the number designers may write in scene files. The engine
// knows the plain primitives; the game numbers its own models after them, adds their names at
// start-up (before any scene loads) so that scene files may write them, and the front end maps
// every number to what it draws.

#include <cstdint>
#include <span>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class PrimitiveShape : std::int32_t {
  Box = 0,
  Sphere = 1,
  Cylinder = 2,
  Capsule = 3,
};

// Names the game's own shapes, after the ones already named; a name given twice keeps the first.
void AddShapeNames(std::span<const EnumEntry<PrimitiveShape>> names);

template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::string_view kTypeName = "PrimitiveShape";
  // The primitives, then the game's shapes in the order they were added.
  static std::span<const EnumEntry<PrimitiveShape>> Entries();
};

}  // namespace larkspin
