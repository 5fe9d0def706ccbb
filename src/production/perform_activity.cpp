/*
 * Passes a trigger entry on to the trolley's own unload call; objects without that component are
 * ignored, and no state is kept between entries.
 */
#include "production/perform_activity.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "production/trolley_controller.h"

namespace larkspin {

void PerformActivity::Describe(FieldTable<PerformActivity>&) {}

void PerformActivity::OnTriggerEnter(TriggerVolume& other) {
  if (auto* trolley = other.Object().GetComponent<TrolleyController>()) trolley->CallUnloadEvent();
}

}  // namespace larkspin
