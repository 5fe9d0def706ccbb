/*
 * The four public impacts share Play, which checks the setting and the cool-down flag, fires the
 * impact, then lowers the flag and has a timer raise it again.
 */
#include "feedback/vibration_manager.h"

#include "progress/preference_keys.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

VibrationManager* VibrationManager::instance = nullptr;

VibrationManager::~VibrationManager() {
  // Leaves the pointer alone if a manager created later has taken it over.
  if (instance == this) instance = nullptr;
}

void VibrationManager::Describe(FieldTable<VibrationManager>& table) {
  // The impacts no code asks for, for animation events and buttons.
  table.Operation("LightVibration", &VibrationManager::LightVibration)
      .Operation("MediumVibration", &VibrationManager::MediumVibration)
      .Operation("HeavyVibration", &VibrationManager::HeavyVibration)
      .Operation("SoftVibration", &VibrationManager::SoftVibration);
}

void VibrationManager::OnCreate() { instance = this; }

bool VibrationManager::IsVibrationEnabled() const {
  return preference_keys::Read(*GetScene().GetServices().preferences, preference_keys::Vibration) == 1;
}

void VibrationManager::Play(HapticImpact impact) {
  // A refused impact leaves the flag and the timer as they are, so it does not lengthen the
  // cool-down.
  if (!IsVibrationEnabled() || !Vibrate) return;
  GetScene().GetServices().haptics->Impact(impact);
  Vibrate = false;
  // Impacts asked for at 0, 0.05 and 0.10 s play the first and third. Without this timer the flag
  // would stay down after one impact.
  Invoke("EnableIt", kCoolDown, [this] { EnableIt(); });
}

}  // namespace larkspin
