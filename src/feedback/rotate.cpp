#include "feedback/rotate.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

void Rotate::Describe(FieldTable<Rotate>& table) { table.Field("speed", &Rotate::speed); }

// Turning on the right turns about the node's own y, however the prop is tilted.
void Rotate::OnUpdate() {
  SceneNode& node = Node();
  node.SetLocalRotation(node.LocalRotation() * AngleAxis(speed * GetScene().DeltaTime(), kUp));
}

}  // namespace larkspin
