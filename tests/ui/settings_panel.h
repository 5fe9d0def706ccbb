#pragma once
// The settings panel as the HUD holds it: closed at first, with its two switches of two looks
// each and its version line, beside the sound and vibration managers. Its services keep the
// preferences in memory and record the links the panel opens.

#include "feedback/sound_manager.h"
#include "feedback/vibration_manager.h"
#include "platform/storage/app_settings.h"
#include "platform/services/headless_audio.h"
#include "platform/services/key_input.h"
#include "platform/storage/memory_preferences.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/recording_link_opener.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "ui/settings_manager.h"

namespace larkspin::test {

struct PanelServices {
  MemoryPreferences preferences;
  HeadlessAudio audio;
  RecordingHaptics haptics;
  KeyInput keys;
  AppSettings settings;
  RecordingLinkOpener links;
  Services services{&preferences, &audio, &haptics, &keys, &settings, &links};
};

struct SettingsPanel : PanelServices {
  Scene scene{1, &services};
  SceneObject* panel = nullptr;
  SettingsManager* manager = nullptr;
  SoundManager* sound = nullptr;
  VibrationManager* vibration = nullptr;

  SettingsPanel() {
    Scene::BuildScope build(scene);
    panel = &scene.CreateObject("Settings");
    manager = &panel->AddComponent<SettingsManager>();
    manager->soundOn = &scene.CreateObject("SoundOn", panel);
    manager->soundOff = &scene.CreateObject("SoundOff", panel);
    manager->vibrationOn = &scene.CreateObject("VibrationOn", panel);
    manager->vibrationOff = &scene.CreateObject("VibrationOff", panel);
    manager->versionNum = &scene.CreateObject("Version", panel).AddComponent<TextLabel>();
    panel->SetActive(false);
    SceneObject& managers = scene.CreateObject("Managers");
    sound = &managers.AddComponent<SoundManager>();
    vibration = &managers.AddComponent<VibrationManager>();
  }

  void Open() { panel->SetActive(true); }
  void Close() { panel->SetActive(false); }
};

}  // namespace larkspin::test
