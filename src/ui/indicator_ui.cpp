#include "ui/indicator_ui.h"

#include "platform/component_registry.h"
#include "platform/scene_node.h"

namespace larkspin {

void IndicatorUI::Describe(FieldTable<IndicatorUI>&) {}

void IndicatorUI::UpdatePosition(Vec3 pos) { Node().SetLocalPosition(pos); }

}  // namespace larkspin
