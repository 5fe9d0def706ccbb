#pragma once
// The services a headless run gives its scenes: the player's own preferences, and stand-ins for
// the devices a run without a window does not have (sound, haptics), and the analytics services
// of the desktop, which write the design events beside the preferences file. With `events`
// (the run's trace) the scenes report to it, and design events go to it as well.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/program_analytics.h"
#include "app/traced_analytics.h"
#include "platform/storage/app_settings.h"
#include "platform/services/headless_audio.h"
#include "platform/services/key_input.h"
#include "platform/storage/preferences.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/services.h"

namespace larkspin {

class HeadlessServices {
 public:
  HeadlessServices(std::unique_ptr<Preferences> preferences, AppSettings settings,
                   const std::filesystem::path& dataDirectory, EventReporter* events = nullptr);
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // Scenes keep this address: the services must outlive every scene made with them.
  Services& Get() { return services_; }
  // Advanced once per frame, after the scene's step.
  DesktopAnalytics& Analytics() { return analytics_; }

 private:
  std::unique_ptr<Preferences> preferences_;
  HeadlessAudio audio_;
  RecordingHaptics haptics_;
  KeyInput keys_;
  AppSettings settings_;
  DesktopAnalytics analytics_;
  std::optional<TracedAnalytics> tracedAnalytics_;
  Services services_;
};

}  // namespace larkspin
