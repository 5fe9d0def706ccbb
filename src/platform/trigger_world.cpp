#include "platform/trigger_world.h"

#include <algorithm>

#include "platform/trigger_volume.h"

namespace larkspin {

void TriggerWorld::Register(TriggerVolume& volume) {
  volume.id_ = static_cast<std::uint32_t>(volumes_.size());
  volumes_.push_back(&volume);
}
void TriggerWorld::Unregister(TriggerVolume& volume) {
  std::replace(volumes_.begin(), volumes_.end(), &volume, static_cast<TriggerVolume*>(nullptr));
}
void TriggerWorld::OnVolumeDisabled(TriggerVolume&) {}
void TriggerWorld::Step() {}
bool TriggerWorld::AreTouching(const TriggerVolume&, const TriggerVolume&) const { return false; }
std::size_t TriggerWorld::PairCount() const { return 0; }
std::size_t TriggerWorld::VolumeCount() const { return volumes_.size(); }

}  // namespace larkspin
