/*
 * Writes the scene file's angles to the node again at each fixed update, so a parent's turn does
 * not last.
 */
#include "ui/inverse_transformation.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_node.h"

namespace larkspin {

void InverseTransformation::Describe(FieldTable<InverseTransformation>& table) {
  table.Field("myEulerAngle", &InverseTransformation::myEulerAngle);
}

void InverseTransformation::OnFixedUpdate() { Node().SetEulerAngles(myEulerAngle); }

}  // namespace larkspin
