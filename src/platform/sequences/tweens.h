#pragma once
// Motions of scene nodes to a target over a time: local position, local Euler angles, local
// scale, the anchored position of a UI element, and jumps in hops. One Tweens per scene
// (Tweens::Of), advanced with the frame systems, after the frame's updates, sequences and delayed
// calls.
//
// Timing follows the scene clock. A tween started at game time T with a delay d begins at T + d,
// taking the property's value at that moment as its start, and lands exactly on its target at
// T + d + duration; a zero duration lands at its first advance. Its completion callback runs once,
// in the frame it lands; a cancelled tween never calls it.
//
// Tweens of the same property run side by side and are applied in the order they were started,
// so where they overlap the later one wins. A tween keeps running while its object is inactive.
// Tweens live in a pool that keeps its capacity: once it has grown to the peak number running,
// starting, advancing and finishing tweens no longer allocates.

#include <cstdint>
#include <vector>

#include "platform/sequences/ease_type.h"
#include "platform/core/frame_system.h"
#include "platform/core/inplace_function.h"
#include "platform/core/math.h"

namespace larkspin {

class AnchoredElement;
class Scene;
class SceneNode;

// Names one started tween; goes stale when the tween lands or is cancelled.
struct TweenId {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool IsValid() const { return slot != UINT32_MAX; }
};

struct TweenOptions {
  EaseType ease = EaseType::Linear;
  float delay = 0.0f;
  // Initialised so that GCC 12 accepts designated initialisers that leave it out.
  InplaceFunction<void()> onComplete = nullptr;
};

class Tweens : public FrameSystem {
 public:
  explicit Tweens(Scene& scene);
  // The scene's tweens, made on first use.
  static Tweens& Of(Scene& scene);

  TweenId MoveLocal(SceneNode& node, Vec3 to, float duration, TweenOptions options = {});
  // Each angle turns the short way round from where it stands to its target.
  TweenId RotateLocal(SceneNode& node, Vec3 eulerDegrees, float duration, TweenOptions options = {});
  TweenId ScaleLocal(SceneNode& node, Vec3 to, float duration, TweenOptions options = {});
  TweenId ScaleLocal(SceneNode& node, float uniform, float duration, TweenOptions options = {});
  // The anchored position of the UI element on the node's object; without one nothing starts
  // and the id is invalid.
  TweenId MoveAnchored(SceneNode& node, Vec2 to, float duration, TweenOptions options = {});
  // World position along `hops` arcs of `height` above the straight way, landing on `worldTo`.
  TweenId JumpTo(SceneNode& node, Vec3 worldTo, float height, int hops, float duration,
                 TweenOptions options = {});

  void Cancel(TweenId id);
  void CancelAll(const SceneNode& node);
  // Started and not yet landed or cancelled (waiting out its delay counts).
  bool IsRunning(TweenId id) const;

  void Advance(float deltaTime) override;

 private:
  enum class Motion : std::uint8_t { LocalPosition, LocalEulerAngles, LocalScale, AnchoredPosition, Jump };
  // Ended: landed or cancelled, its slot still listed as running until the next advance.
  enum class State : std::uint8_t { Free, Running, Ended };

  struct Tween {
    SceneNode* node = nullptr;
    AnchoredElement* element = nullptr;
    Motion motion = Motion::LocalPosition;
    EaseType ease = EaseType::Linear;
    State state = State::Free;
    bool begun = false;
    int hops = 0;
    float height = 0.0f;
    float duration = 0.0f;
    double beginTime = 0.0;
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    std::uint32_t generation = 0;
    InplaceFunction<void()> onComplete;
  };

  TweenId Start(SceneNode& node, Motion motion, Vec3 to, float duration, TweenOptions& options);
  Tween& Slot(TweenId id) { return pool_[id.slot]; }
  // Writes the tween's value for `now`; true once it has landed.
  bool Apply(Tween& tween, double now);
  void End(Tween& tween);

  Scene& scene_;
  std::vector<Tween> pool_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> running_;  // in the order started
};

}  // namespace larkspin
