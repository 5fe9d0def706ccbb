/*
 * Builds the default service set: the unique_ptr members own the objects, and services_ holds
 * plain pointers to them that are valid only as long as this object lives.
 */
#include "platform/services/services.h"

#include "platform/storage/app_settings.h"
#include "platform/services/headless_audio.h"
#include "platform/services/key_input.h"
#include "platform/storage/memory_preferences.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/recording_link_opener.h"

namespace larkspin {

OwnedServices::OwnedServices()
    : preferences_(std::make_unique<MemoryPreferences>()),
      audio_(std::make_unique<HeadlessAudio>()),
      haptics_(std::make_unique<RecordingHaptics>()),
      keys_(std::make_unique<KeyInput>()),
      settings_(std::make_unique<AppSettings>()),
      links_(std::make_unique<RecordingLinkOpener>()) {
  // This list follows the member order of Services; events and upper stay empty.
  services_ = {preferences_.get(), audio_.get(), haptics_.get(), keys_.get(), settings_.get()};
  services_.links = links_.get();
}

// Defined here because unique_ptr needs the complete types, which the header only forward
// declares.
OwnedServices::~OwnedServices() = default;

}  // namespace larkspin
