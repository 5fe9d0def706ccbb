#pragma once
// The services the windowed game gives its scenes: the player's preferences, real sound when
// the machine has it, the desktop's analytics (design events in a file beside the preferences)
// and a link opener that hands store and policy links to the desktop. A desktop has no motor
// for haptics, so impacts go nowhere.

#include <filesystem>
#include <memory>

#include "app/program_analytics.h"
#include "platform/storage/app_settings.h"
#include "platform/services/audio_service.h"
#include "platform/services/key_input.h"
#include "platform/storage/preferences.h"
#include "platform/services/haptics_service.h"
#include "platform/services/services.h"
#include "platform/services/system_link_opener.h"

namespace larkspin {

class NoHaptics final : public HapticsService {
 public:
  void Impact(HapticImpact) override {}
};

class DesktopServices {
 public:
  DesktopServices(std::unique_ptr<Preferences> preferences, std::unique_ptr<AudioService> audio,
                  AppSettings settings, const std::filesystem::path& dataDirectory);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // Scenes keep this address: the services must outlive every scene made with them.
  Services& Get() { return services_; }
  // Advanced once per frame, after the scene's step.
  DesktopAnalytics& Analytics() { return analytics_; }

 private:
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<AudioService> audio_;
  NoHaptics haptics_;
  KeyInput keys_;
  AppSettings settings_;
  DesktopAnalytics analytics_;
  SystemLinkOpener links_;
  Services services_;
};

}  // namespace larkspin
