#pragma once
// A small animation clip that carries its node between two local points, driven by one bool
// parameter of an animator: while the bool is on the node moves towards `inPosition`, while it
// is off back towards `outPosition`, at a steady pace that covers the whole way in `duration`
// seconds. Turned round half way, it goes back from where it is. The clip owns the node's local
// position: at creation the node is placed on the out point.
//
// Clips advance with the frame systems, as the animator layer, after the frame's updates,
// sequences and delayed calls: a bool set by a sequence moves the node in the same frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/frame_system.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class CharacterAnimator;
class Scene;

class TwoPointClip : public Component {
 public:
  // Set by the scene file.
  CharacterAnimator* animator = nullptr;  // else the animator on the clip's own object
  std::string parameter;                  // the bool that plays the way in
  Vec3 outPosition{0.0f};
  Vec3 inPosition{0.0f};
  float duration = 1.0f;  // seconds for the whole way

  ~TwoPointClip() override;
  static void Describe(FieldTable<TwoPointClip>& table);

  void OnCreate() override;

  // 0 on the out point, 1 on the in point.
  float Progress() const { return progress_; }
  // One frame of the clip; called by the scene's clip system.
  void Advance(float deltaTime);

 private:
  std::int32_t handle_ = 0;
  float progress_ = 0.0f;
};

class TwoPointClipSystem : public FrameSystem {
 public:
  explicit TwoPointClipSystem(Scene&) {}
  void Add(TwoPointClip& clip) { clips_.push_back(&clip); }
  void Remove(TwoPointClip& clip);
  void Advance(float deltaTime) override;

 private:
  std::vector<TwoPointClip*> clips_;
};

}  // namespace larkspin
