#pragma once
// The platform services the game's components reach through their scene: preferences, audio,
// haptics and the keyboard's shortcut keys. They outlive scenes (the loading scene hands over to
// the shop), so the program owns them and every scene it makes points at the same set; a scene
// made without one (tests, tools) owns a default set: memory preferences, headless audio,
// recording haptics, default settings, a link opener that only lists the links.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/services/app_info.h"
#include "platform/services/upper_services.h"

namespace larkspin {

struct AppSettings;
class AudioService;
class HapticsService;
class KeyInput;
class LinkOpener;
class Preferences;

// One named value of a game event.
struct EventField {
  template <std::integral Integer>
  EventField(std::string_view fieldName, Integer number)
      : name(fieldName), value(static_cast<std::int64_t>(number)) {}
  EventField(std::string_view fieldName, double number) : name(fieldName), value(number) {}
  EventField(std::string_view fieldName, std::string_view text) : name(fieldName), value(text) {}
  EventField(std::string_view fieldName, const char* text)
      : name(fieldName), value(std::string_view(text)) {}

  std::string_view name;
  std::variant<std::int64_t, double, std::string_view> value;
};

// Where game components report what happened ("item_moved", "customer_served"), for the run's
// trace. The program stamps each report with the frame and the game time.
class EventReporter {
 public:
  virtual ~EventReporter() = default;
  virtual void Report(std::string_view kind, std::initializer_list<EventField> fields) = 0;
};

struct Services {
  Preferences* preferences = nullptr;
  AudioService* audio = nullptr;
  HapticsService* haptics = nullptr;
  KeyInput* keys = nullptr;
  const AppSettings* settings = nullptr;
  // Opens store and web links; none: links are not opened (a run without a desktop around it).
  LinkOpener* links = nullptr;
  // Hears the game's events; none: nobody keeps them.
  EventReporter* events = nullptr;
  // The build's version and identifier.
  AppInfo app{};
  // The game's own services (its analytics); none in scenes made without a program.
  UpperServices upper{};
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
