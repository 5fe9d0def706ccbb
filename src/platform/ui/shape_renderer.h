#pragma once
// Draws its object as a shape (a primitive or one of the game's models) scaled by the node, in
// the main colour of its material. The material is the renderer's own: code that tints one prop
// leaves every other prop, copies of the same prefab included, as it was.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/primitive_shape.h"

namespace larkspin {

template <class T>
class FieldTable;

class ShapeRenderer : public Component {
 public:
  // Set by the scene file.
  PrimitiveShape shape = PrimitiveShape::Box;
  // The designer's colour, which the material starts with.
  Color color{1.0f, 1.0f, 1.0f, 1.0f};

  static void Describe(FieldTable<ShapeRenderer>& table);
  void OnCreate() override { mainColor_ = color; }

  // The colour the front end draws with.
  Color MainColor() const { return mainColor_; }
  void SetMainColor(Color value) { mainColor_ = value; }

 private:
  Color mainColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace larkspin
