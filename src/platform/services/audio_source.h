#pragma once
// A scene object's handle on the game's audio: it plays one-shot clips, layered over whatever is
// playing, answers whether anything still plays, and stops it all. Everything goes to the scene's
// AudioService, the one source the game has.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
struct AudioClip;

class AudioSource : public Component {
 public:
  static void Describe(FieldTable<AudioSource>& table);

  // A clip the designer left empty plays nothing.
  void PlayOneShot(const AudioClip& clip);
  bool IsPlaying() const;
  void Stop();
};

}  // namespace larkspin
