#pragma once
// The services a headless run gives its scenes: the player's own preferences, and stand-ins for
// the devices a run without a window does not have (sound, haptics).

#include <memory>

#include "platform/app_settings.h"
#include "platform/headless_audio.h"
#include "platform/key_input.h"
#include "platform/preferences.h"
#include "platform/recording_haptics.h"
#include "platform/services.h"

namespace larkspin {

class HeadlessServices {
 public:
  HeadlessServices(std::unique_ptr<Preferences> preferences, AppSettings settings);
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // Scenes keep this address: the services must outlive every scene made with them.
  Services& Get() { return services_; }

 private:
  std::unique_ptr<Preferences> preferences_;
  HeadlessAudio audio_;
  RecordingHaptics haptics_;
  KeyInput keys_;
  AppSettings settings_;
  Services services_;
};

}  // namespace larkspin
