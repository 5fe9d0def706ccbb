#pragma once
// The game's own low-poly models a ShapeRenderer draws, numbered after the engine's primitives.
// The names and numbers are the ones the scene files write ("shape": "Crown" or 7); saved scenes
// rely on them, so a new model takes the next number.

#include "platform/ui/primitive_shape.h"

namespace larkspin {

struct GameShape {
  static constexpr PrimitiveShape Stone{4};
  static constexpr PrimitiveShape Diamond{5};
  static constexpr PrimitiveShape Ring{6};
  static constexpr PrimitiveShape Crown{7};
  // A cash note.
  static constexpr PrimitiveShape Note{8};
  // The player and the customers, posed from primitives by the front end.
  static constexpr PrimitiveShape Character{9};
};

// Lets scene files name the game's shapes; part of registering the game's components.
void AddGameShapeNames();

}  // namespace larkspin
