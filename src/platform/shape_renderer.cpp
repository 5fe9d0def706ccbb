/*
 * Registers the shape and color members in the field table under those names.
 */
#include "platform/shape_renderer.h"

#include "platform/component_registry.h"

namespace larkspin {

void ShapeRenderer::Describe(FieldTable<ShapeRenderer>& table) {
  table.Field("shape", &ShapeRenderer::shape).Field("color", &ShapeRenderer::color);
}

}  // namespace larkspin
