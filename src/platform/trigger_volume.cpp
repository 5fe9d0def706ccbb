/*
 * Keeps a volume registered with the scene's trigger world from creation to destruction.
 */
#include "platform/trigger_volume.h"

#include "platform/scene.h"

namespace larkspin {

TriggerVolume::~TriggerVolume() {
  if (id_ != UINT32_MAX) GetScene().Triggers().Unregister(*this);
}

void TriggerVolume::OnCreate() { GetScene().Triggers().Register(*this); }

void TriggerVolume::OnEnable() {}

void TriggerVolume::OnDisable() {
  // Erasing the pairs leaves events already buffered; the new generation stops their delivery.
  ++generation_;
  GetScene().Triggers().OnVolumeDisabled(*this);
}

}  // namespace larkspin
