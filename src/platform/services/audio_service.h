#pragma once
// The game's one audio source: one-shot clips layered over whatever plays, an is-playing test and
// a stop. A clip is named by the designer; its length lets a headless source know when it ends.

#include <string>

namespace larkspin {

template <class T>
class FieldTable;

struct AudioClip {
  std::string name;  // empty: no clip
  float seconds = 0.0f;

  bool IsSet() const { return !name.empty(); }
  static void Describe(FieldTable<AudioClip>& table);
};

class AudioService {
 public:
  virtual ~AudioService() = default;
  virtual void PlayOneShot(const AudioClip& clip) = 0;
  // True while any one-shot is still playing.
  virtual bool IsPlaying() const = 0;
  virtual void Stop() = 0;
  // The scene's unscaled clock at the start of each frame; sources that play real sound ignore it.
  virtual void Tick(double /*unscaledTime*/) {}
};

}  // namespace larkspin
