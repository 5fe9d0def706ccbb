#pragma once
// The platform services the game's components reach through their scene: preferences, audio,
// haptics and the keyboard's shortcut keys. They outlive scenes (the loading scene hands over to
// the shop), so the program owns them and every scene it makes points at the same set; a scene
// made without one (tests, tools) owns a default set: memory preferences, headless audio,
// recording haptics, default settings, a link opener that only lists the links.

#include <memory>

#include "platform/app_info.h"

namespace larkspin {

struct AppSettings;
class AnalyticsServices;
class AudioService;
class HapticsService;
class KeyInput;
class LinkOpener;
class Preferences;

struct Services {
  Preferences* preferences = nullptr;
  AudioService* audio = nullptr;
  HapticsService* haptics = nullptr;
  KeyInput* keys = nullptr;
  const AppSettings* settings = nullptr;
  // The outside analytics services; none in scenes made without a program: nothing is sent.
  AnalyticsServices* analytics = nullptr;
  // Opens store and web links; none: links are not opened (a run without a desktop around it).
  LinkOpener* links = nullptr;
  // The build's version and identifier.
  AppInfo app{};
};

// A complete set that owns its members, for scenes made without a program around them.
class OwnedServices {
 public:
  OwnedServices();
  ~OwnedServices();
  Services& Get() { return services_; }

 private:
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<HapticsService> haptics_;
  std::unique_ptr<KeyInput> keys_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<LinkOpener> links_;
  Services services_;
};

}  // namespace larkspin
