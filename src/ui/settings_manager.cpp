/*
 * Runs the settings panel from its own activation. OnEnable shows the stored switches and the
 * version, then stops the scene's time; HideSettings deactivates the object, and OnDisable puts
 * the time scale back. Both switches go through Toggle, which stores the new state and swaps the
 * two looks with ShowLook. The link buttons build their address at each click and share Open.
 */
#include "ui/settings_manager.h"

#include "platform/storage/app_settings.h"
#include "platform/scene_files/component_registry.h"
#include "platform/services/link_address.h"
#include "platform/services/link_opener.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"

namespace larkspin {

namespace keys = preference_keys;

namespace {

// The look being left goes first, so that the two are never shown together.
void ShowLook(SceneObject* on, SceneObject* off, bool isOn) {
  // With `isOn` false the `on` object is hidden and the `off` object shown. Either may be null and
  // is then passed over.
  SceneObject* hidden = isOn ? off : on;
  SceneObject* shown = isOn ? on : off;
  if (hidden) hidden->SetActive(false);
  if (shown) shown->SetActive(true);
}

}  // namespace

void SettingsManager::Describe(FieldTable<SettingsManager>& table) {
  table.Field("vibrationOn", &SettingsManager::vibrationOn)
      .Field("vibrationOff", &SettingsManager::vibrationOff)
      .Field("soundOn", &SettingsManager::soundOn)
      .Field("soundOff", &SettingsManager::soundOff)
      .Field("versionNum", &SettingsManager::versionNum)
      .Operation("ToggleSound", &SettingsManager::ToggleSound)
      .Operation("ToggleVibration", &SettingsManager::ToggleVibration)
      .Operation("HideSettings", &SettingsManager::HideSettings)
      .Operation("OnClickRateUs", &SettingsManager::OnClickRateUs)
      .Operation("OnClickPrivacyPolicy", &SettingsManager::OnClickPrivacyPolicy);
}

std::string SettingsManager::ANDROID_RATEUS_LINK(const Services& services) {
  return StoreDetailsLink(services.app.identifier);
}

// Settings that are present are used as they stand; the default serves only a run without any.
std::string SettingsManager::ANDROID_POLICY_LINK(const Services& services) {
  return services.settings ? services.settings->privacyPolicyUrl
                           : std::string(AppSettings::kDefaultPrivacyPolicyUrl);
}

void SettingsManager::OnEnable() {
  const Services& services = GetScene().GetServices();
  // Only a stored 1 shows the `on` look; any other number shows `off`.
  ShowLook(vibrationOn, vibrationOff, keys::Read(*services.preferences, keys::Vibration) == 1);
  ShowLook(soundOn, soundOff, keys::Read(*services.preferences, keys::Sound) == 1);
  if (versionNum) versionNum->SetText("v " + services.app.version);
  Scene& scene = GetScene();
  // Read before the scale is set to 0: the other way round, closing the panel would put back 0 and
  // leave the scene frozen.
  timeScaleBefore_ = scene.TimeScale();
  pausing_ = true;
  scene.SetTimeScale(0.0f);
}

void SettingsManager::OnDisable() {
  // Undoes only a pause that OnEnable began, and only once; otherwise an outdated scale could
  // overwrite the scene's current one.
  if (!pausing_) return;
  pausing_ = false;
  GetScene().SetTimeScale(timeScaleBefore_);
}

// With `on` active a tap stores 0 and shows `off`; the next tap finds `on` inactive, stores 1 and
// shows it again.
void SettingsManager::Toggle(const keys::Key<std::int32_t>& key, SceneObject* on, SceneObject* off) {
  // By the look, not the stored value: the switch does what the player sees it would do.
  const bool wasOn = on && on->ActiveSelf();
  keys::Write(*GetScene().GetServices().preferences, key, wasOn ? 0 : 1);
  ShowLook(on, off, !wasOn);
}

void SettingsManager::ToggleSound() { Toggle(keys::Sound, soundOn, soundOff); }

void SettingsManager::ToggleVibration() { Toggle(keys::Vibration, vibrationOn, vibrationOff); }

void SettingsManager::HideSettings() { Object().SetActive(false); }

void SettingsManager::OnClickRateUs() { Open(ANDROID_RATEUS_LINK(GetScene().GetServices())); }

void SettingsManager::OnClickPrivacyPolicy() { Open(ANDROID_POLICY_LINK(GetScene().GetServices())); }

void SettingsManager::Open(const std::string& link) const {
  // No opener: a run with no desktop around it, where links go nowhere.
  if (LinkOpener* links = GetScene().GetServices().links) links->Open(link);
}

}  // namespace larkspin
