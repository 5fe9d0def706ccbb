#pragma once
// What the screen tells a newcomer to do next. While a tutorial step shows, `hintText` shows one
// short line of words for it (`lines` holds one per step, in the tutorial's order) and the target
// is the step's pad, where its markers stand; between steps, during a step's camera glide, the
// line is empty and there is no target. Once the tutorial is over there are no words, and the
// target is the first spot under `spots` that is showing and whose price the balance covers.
// The window draws a bouncing arrow over the target, or at the screen's edge towards it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;

class NewcomerGuide : public Component {
 public:
  // Set by the scene file.
  std::vector<std::string> lines;
  TextLabel* hintText = nullptr;
  // The parent of the unlock spots.
  SceneObject* spots = nullptr;

  static void Describe(FieldTable<NewcomerGuide>& table);

  void OnUpdate() override;

  bool HasTarget() const { return hasTarget_; }
  // On the floor, in the world.
  Vec3 Target() const { return target_; }

 private:
  void FindAffordableSpot();

  // The line shown, so that an unchanged step writes nothing.
  const std::string* shown_ = nullptr;
  bool hasTarget_ = false;
  Vec3 target_{0.0f};
};

}  // namespace larkspin
