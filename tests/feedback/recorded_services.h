#pragma once
// Services whose effects a test reads back: preferences in memory, headless audio that lists the
// clips it played, haptics that list their impacts, and the shortcut keys.

#include "platform/headless_audio.h"
#include "platform/key_input.h"
#include "platform/memory_preferences.h"
#include "platform/recording_haptics.h"
#include "platform/services.h"

namespace larkspin::test {

struct RecordedServices {
  MemoryPreferences preferences;
  HeadlessAudio audio;
  RecordingHaptics haptics;
  KeyInput keys;
  Services services{&preferences, &audio, &haptics, &keys};
};

}  // namespace larkspin::test
