#pragma once
// The loading screen's logic: before its first frame it asks the scene manager for the game
// scene, which is read in the background while the loading scene plays on and takes its place
// when ready. No progress is shown and there is no minimum time on screen.

#include "platform/core/component.h"
#include "platform/sequences/sequence.h"

namespace larkspin {

template <class T>
class FieldTable;

class LoadingManager : public Component {
 public:
  static void Describe(FieldTable<LoadingManager>&) {}
  // The one load of the next scene.
  std::size_t SequencesAtOnce() const override { return 1; }

  void OnStart() override;

 private:
  Sequence LoadYourAsyncScene();
};

}  // namespace larkspin
