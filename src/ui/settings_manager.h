#pragma once
// The settings panel: the sound and vibration switches, the version line, and the rate and
// privacy-policy buttons. Each opening shows the switches as stored; a tap flips a switch by what
// it shows and stores the new state, which the sound and haptics managers read at their next
// call. Links leave the game only through the platform's link opener.
//
// The shop's time stands still while the panel is open (the scene's time scale is 0), so nothing
// is sold, paid or missed behind it; closing it puts back the time scale it found.

#include <string>

#include "progress/preference_keys.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;
struct Services;

class SettingsManager : public Component {
 public:
  // Set by the scene file.
  // The two looks of each switch; exactly one of a pair is active.
  SceneObject* vibrationOn = nullptr;
  SceneObject* vibrationOff = nullptr;
  SceneObject* soundOn = nullptr;
  SceneObject* soundOff = nullptr;
  TextLabel* versionNum = nullptr;

  static void Describe(FieldTable<SettingsManager>& table);

  // The store's page of this application, from the identifier the platform gives, at each call.
  static std::string ANDROID_RATEUS_LINK(const Services& services);
  // The privacy-policy address: a setting of the build, with a default of our own.
  static std::string ANDROID_POLICY_LINK(const Services& services);

  void OnEnable() override;
  void OnDisable() override;

  void ToggleSound();
  void ToggleVibration();
  void HideSettings();
  void OnClickRateUs();
  void OnClickPrivacyPolicy();

 private:
  void Toggle(const preference_keys::Key<std::int32_t>& key, SceneObject* on, SceneObject* off);
  void Open(const std::string& link) const;

  // The time scale the panel found when it opened.
  float timeScaleBefore_ = 1.0f;
  bool pausing_ = false;
};

}  // namespace larkspin
