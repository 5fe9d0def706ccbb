#include "platform/sequences/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/anchored_element.h"
#include "platform/sequences/easing.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr double kTimeSlack = 1e-5;  // as for sequence waits: frame times summed in float drift
constexpr std::size_t kInitialCapacity = 64;

}  // namespace

Tweens::Tweens(Scene& scene) : scene_(scene) {
  pool_.reserve(kInitialCapacity);
  free_.reserve(kInitialCapacity);
  running_.reserve(kInitialCapacity);
}

Tweens& Tweens::Of(Scene& scene) { return scene.System<Tweens>(); }

TweenId Tweens::MoveLocal(SceneNode& node, Vec3 to, float duration, TweenOptions options) {
  return Start(node, Motion::LocalPosition, to, duration, options);
}

TweenId Tweens::RotateLocal(SceneNode& node, Vec3 eulerDegrees, float duration, TweenOptions options) {
  return Start(node, Motion::LocalEulerAngles, eulerDegrees, duration, options);
}

TweenId Tweens::ScaleLocal(SceneNode& node, Vec3 to, float duration, TweenOptions options) {
  return Start(node, Motion::LocalScale, to, duration, options);
}

TweenId Tweens::ScaleLocal(SceneNode& node, float uniform, float duration, TweenOptions options) {
  return Start(node, Motion::LocalScale, Vec3(uniform), duration, options);
}

TweenId Tweens::MoveAnchored(SceneNode& node, Vec2 to, float duration, TweenOptions options) {
  AnchoredElement* element = node.Object().GetComponent<AnchoredElement>();
  if (!element) return {};
  const TweenId id = Start(node, Motion::AnchoredPosition, {to.x, to.y, 0.0f}, duration, options);
  Slot(id).element = element;
  return id;
}

TweenId Tweens::JumpTo(SceneNode& node, Vec3 worldTo, float height, int hops, float duration,
                       TweenOptions options) {
  const TweenId id = Start(node, Motion::Jump, worldTo, duration, options);
  Slot(id).height = height;
  Slot(id).hops = std::max(hops, 0);
  return id;
}

TweenId Tweens::Start(SceneNode& node, Motion motion, Vec3 to, float duration, TweenOptions& options) {
  std::uint32_t slot = 0;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(pool_.size());
    pool_.emplace_back();
    // Every slot can be free or running at once; room for that is made only as the pool grows.
    free_.reserve(pool_.size());
    running_.reserve(pool_.size());
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  Tween& tween = pool_[slot];
  tween.node = &node;
  tween.element = nullptr;
  tween.motion = motion;
  tween.ease = options.ease;
  tween.state = State::Running;
  tween.begun = false;
  tween.hops = 0;
  tween.height = 0.0f;
  tween.duration = std::max(duration, 0.0f);
  tween.beginTime = scene_.TimeExact() + static_cast<double>(std::max(options.delay, 0.0f));
  tween.to = to;
  tween.onComplete = std::move(options.onComplete);
  running_.push_back(slot);
  return {slot, tween.generation};
}

void Tweens::Cancel(TweenId id) {
  if (!IsRunning(id)) return;
  Tween& tween = Slot(id);
  End(tween);
  tween.onComplete.Reset();
}

void Tweens::CancelAll(const SceneNode& node) {
  for (const std::uint32_t slot : running_) {
    Tween& tween = pool_[slot];
    if (tween.state != State::Running || tween.node != &node) continue;
    End(tween);
    tween.onComplete.Reset();
  }
}

bool Tweens::IsRunning(TweenId id) const {
  return id.slot < pool_.size() && pool_[id.slot].generation == id.generation &&
         pool_[id.slot].state == State::Running;
}

void Tweens::Advance(float /*deltaTime*/) {
  // Timed by the clock rather than by summing frame times, so a tween started in any step of a
  // frame lands exactly `duration` of game time later.
  const double now = scene_.TimeExact();
  // Compacts as it goes and frees a slot as soon as its tween is over, so that a tween started
  // by a completion callback can take it; such tweens are appended and join this pass.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    const std::uint32_t slot = running_[i];
    Tween& tween = pool_[slot];
    if (tween.state == State::Running) {
      if (!Apply(tween, now)) {
        running_[kept++] = slot;
        continue;
      }
      End(tween);
    }
    // Moved out first: the callback may start tweens and so move the pool.
    const InplaceFunction<void()> onComplete = std::move(tween.onComplete);
    tween.state = State::Free;
    free_.push_back(slot);
    if (onComplete) onComplete();
  }
  running_.resize(kept);
}

bool Tweens::Apply(Tween& tween, double now) {
  SceneNode& node = *tween.node;
  if (!tween.begun) {
    if (now + kTimeSlack < tween.beginTime) return false;
    tween.begun = true;
    switch (tween.motion) {
      case Motion::LocalPosition: tween.from = node.LocalPosition(); break;
      case Motion::LocalEulerAngles: {
        // Read-back angles lie in [0, 360); take the turn of at most half a circle on each axis.
        const Vec3 current = node.LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis)
          tween.from[axis] = tween.to[axis] + std::remainder(current[axis] - tween.to[axis], 360.0f);
        break;
      }
      case Motion::LocalScale: tween.from = node.LocalScale(); break;
      case Motion::AnchoredPosition: {
        const Vec2 anchored = tween.element->AnchoredPosition();
        tween.from = {anchored.x, anchored.y, 0.0f};
        break;
      }
      case Motion::Jump: tween.from = node.Position(); break;
    }
  }
  const double elapsed = now - tween.beginTime;
  const bool landed = elapsed + kTimeSlack >= static_cast<double>(tween.duration);
  const float eased = landed ? 1.0f : Ease(tween.ease, static_cast<float>(elapsed / tween.duration));
  // Landing writes the target itself, not start + (target - start), which may round off it.
  const Vec3 value = landed ? tween.to : tween.from + (tween.to - tween.from) * eased;
  switch (tween.motion) {
    case Motion::LocalPosition: node.SetLocalPosition(value); break;
    case Motion::LocalEulerAngles: node.SetLocalEulerAngles(value); break;
    case Motion::LocalScale: node.SetLocalScale(value); break;
    case Motion::AnchoredPosition: tween.element->SetAnchoredPosition({value.x, value.y}); break;
    case Motion::Jump: {
      const float phase = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(tween.hops);
      const float inHop = phase - std::floor(phase);
      node.SetPosition(value + kUp * (tween.height * 4.0f * inHop * (1.0f - inHop)));
      break;
    }
  }
  return landed;
}

void Tweens::End(Tween& tween) {
  tween.state = State::Ended;
  ++tween.generation;
}

}  // namespace larkspin
