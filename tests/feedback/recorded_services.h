#pragma once
// Services whose effects a test reads back: preferences in memory, headless audio that lists the
// clips it played, haptics that list their impacts, and the shortcut keys.

#include "platform/services/headless_audio.h"
#include "platform/services/key_input.h"
#include "platform/storage/memory_preferences.h"
#include "platform/services/recording_haptics.h"
#include "platform/services/services.h"

namespace larkspin::test {

struct RecordedServices {
  MemoryPreferences preferences;
  HeadlessAudio audio;
  RecordingHaptics haptics;
  KeyInput keys;
  Services services{&preferences, &audio, &haptics, &keys};
};

}  // namespace larkspin::test
