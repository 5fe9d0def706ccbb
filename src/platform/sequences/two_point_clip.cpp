/*
 * Slides a node between two local points as an animator's bool turns on and off. A clip joins its
 * scene's clip system on creation and leaves it on destruction; the system advances the live
 * clips. Only the progress is carried from frame to frame, and the position is computed from it.
 */
#include "platform/sequences/two_point_clip.h"

#include <algorithm>

#include "platform/sequences/character_animator.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace larkspin {

void TwoPointClip::Describe(FieldTable<TwoPointClip>& table) {
  table.Field("animator", &TwoPointClip::animator)
      .Field("parameter", &TwoPointClip::parameter)
      .Field("outPosition", &TwoPointClip::outPosition)
      .Field("inPosition", &TwoPointClip::inPosition)
      .Field("duration", &TwoPointClip::duration);
}

TwoPointClip::~TwoPointClip() {
  // Only OnCreate adds a clip, and the system holds plain pointers, so a created clip must be
  // removed before it goes.
  if (IsCreated()) GetScene().System<TwoPointClipSystem>().Remove(*this);
}

void TwoPointClip::OnCreate() {
  if (!animator) animator = Object().GetComponent<CharacterAnimator>();
  if (!animator)
    spdlog::warn("clip of '{}': animator is not set and the object has none; expected an animator with the bool '{}'",
                 Object().Path(), parameter);
  handle_ = CharacterAnimator::ParameterHandle(parameter);
  progress_ = 0.0f;
  Node().SetLocalPosition(outPosition);
  GetScene().System<TwoPointClipSystem>().Add(*this);
}

void TwoPointClip::Advance(float deltaTime) {
  const float goal = animator && animator->GetBool(handle_) ? 1.0f : 0.0f;
  // At rest the node's position is not written.
  if (progress_ == goal) return;
  const float step = duration > 0.0f ? deltaTime / duration : 1.0f;
  // Clamping lands exactly on the goal, which the equality test above relies on: with duration 0.5
  // and a frame of 0.1 the step is 0.2, and 0.9 becomes 1, not 1.1. A duration of zero or less
  // covers the whole way in one frame.
  progress_ = goal > progress_ ? std::min(progress_ + step, goal) : std::max(progress_ - step, goal);
  Node().SetLocalPosition(Lerp(outPosition, inPosition, progress_));
}

void TwoPointClipSystem::Remove(TwoPointClip& clip) {
  clips_.erase(std::remove(clips_.begin(), clips_.end(), &clip), clips_.end());
}

void TwoPointClipSystem::Advance(float deltaTime) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    TwoPointClip& clip = *clips_[i];
    if (clip.IsLive()) clip.Advance(deltaTime);
  }
}

}  // namespace larkspin
