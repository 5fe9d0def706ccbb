/*
 * Registers the scene-file names of the game's six shapes, each paired with its fixed number from
 * GameShape.
 */
#include "catalog/game_shapes.h"

namespace larkspin {

void AddGameShapeNames() {
  static constexpr EnumEntry<PrimitiveShape> names[] = {
      {"Stone", GameShape::Stone}, {"Diamond", GameShape::Diamond}, {"Ring", GameShape::Ring},
      {"Crown", GameShape::Crown}, {"Note", GameShape::Note},       {"Character", GameShape::Character}};
  AddShapeNames(names);
}

}  // namespace larkspin
