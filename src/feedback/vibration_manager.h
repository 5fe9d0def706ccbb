#pragma once
// Plays haptic impacts, as long as the player has vibration switched on (read at every call), at
// most one per 0.08 s: an impact asked for inside the cool-down is dropped, not delayed.

#include "platform/core/component.h"
#include "platform/services/haptics_service.h"

namespace larkspin {

template <class T>
class FieldTable;

class VibrationManager : public Component {
 public:
  static constexpr float kCoolDown = 0.08f;
  static VibrationManager* instance;

  // The cool-down flag: true while an impact may play.
  bool Vibrate = true;

  ~VibrationManager() override;
  static void Describe(FieldTable<VibrationManager>& table);

  void OnCreate() override;

  void LightVibration() { Play(HapticImpact::Light); }
  void MediumVibration() { Play(HapticImpact::Medium); }
  void HeavyVibration() { Play(HapticImpact::Heavy); }
  void SoftVibration() { Play(HapticImpact::Soft); }
  bool IsVibrationEnabled() const;

 private:
  void Play(HapticImpact impact);
  void EnableIt() { Vibrate = true; }
};

}  // namespace larkspin
