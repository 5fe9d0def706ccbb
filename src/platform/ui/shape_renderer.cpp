/*
 * Lets scene files set the shape and the designer's starting colour, not `mainColor_`.
 */
#include "platform/ui/shape_renderer.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void ShapeRenderer::Describe(FieldTable<ShapeRenderer>& table) {
  table.Field("shape", &ShapeRenderer::shape).Field("color", &ShapeRenderer::color);
}

}  // namespace larkspin
