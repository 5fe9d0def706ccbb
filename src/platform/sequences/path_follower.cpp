/*
 * Moves each live follower along its path by a distance budget per frame and turns it the way it
 * goes. OnCreate enters it in the scene's PathFollowerSystem, whose Advance drives it, and the
 * destructor takes it out, since the system holds plain pointers. The path is only pointed to as
 * well, so it must outlive its use here.
 */
#include "platform/sequences/path_follower.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {

void WaypointPath::Describe(FieldTable<WaypointPath>& table) { table.Field("points", &WaypointPath::points); }

void PathFollower::Describe(FieldTable<PathFollower>& table) {
  table.Field("speed", &PathFollower::speed).Field("turnSpeed", &PathFollower::turnSpeed);
}

PathFollower::~PathFollower() {
  // A follower that was never created was never added.
  if (IsCreated()) GetScene().System<PathFollowerSystem>().Remove(*this);
}

void PathFollower::OnCreate() { GetScene().System<PathFollowerSystem>().Add(*this); }

void PathFollower::OnPooled() { GetScene().System<PathFollowerSystem>().ExpectPooled(); }

void PathFollower::SetPath(const WaypointPath* path) {
  path_ = path;
  nextPoint_ = 0;
  paused_ = false;
}

void PathFollower::Pause(float seconds) {
  paused_ = true;
  // Infinity stays infinity in the sum, so time never ends that pause. A second call replaces the
  // end set by the first.
  pauseEnds_ = GetScene().TimeExact() + static_cast<double>(seconds);
}

void PathFollower::Resume() { paused_ = false; }

bool PathFollower::IsFinished() const { return !path_ || nextPoint_ >= path_->PointCount(); }

void PathFollower::Advance(float deltaTime) {
  if (paused_) {
    // The same slack as sequence waits, so that a 0.3 s pause at 0.1 s frames ends on the third.
    if (GetScene().TimeExact() + 1e-5 < pauseEnds_) return;
    paused_ = false;
  }
  if (IsFinished() || deltaTime <= 0.0f) return;
  SceneNode& node = Node();
  float budget = speed * deltaTime;
  Vec3 position = node.Position();
  Vec3 heading{0.0f};
  // A fast walker may pass several points in one frame.
  while (budget > 0.0f && nextPoint_ < path_->PointCount()) {
    const Vec3 target = path_->Point(nextPoint_);
    const Vec3 toTarget = target - position;
    const float distance = glm::length(toTarget);
    if (distance > 1e-6f) heading = toTarget / distance;
    // With speed 2 and a 0.5 s frame the budget is 1: a point 0.4 away is reached, and 0.6 is left
    // for the next.
    if (distance <= budget) {
      position = target;
      budget -= distance;
      ++nextPoint_;
    } else {
      position += heading * budget;
      budget = 0.0f;
    }
  }
  node.SetPosition(position);
  // Only the turn about the vertical counts, so a climb does not tilt the object and a purely
  // vertical walk leaves its rotation alone.
  heading.y = 0.0f;
  if (glm::length(heading) > 1e-6f) {
    const Quat facing = AngleAxis(YawOfDirection(heading), kUp);
    node.SetRotation(Slerp(node.Rotation(), facing, turnSpeed * deltaTime));
  }
}

void PathFollowerSystem::Remove(PathFollower& follower) {
  followers_.erase(std::remove(followers_.begin(), followers_.end(), &follower), followers_.end());
}

void PathFollowerSystem::Advance(float deltaTime) {
  for (std::size_t i = 0; i < followers_.size(); ++i) {
    PathFollower& follower = *followers_[i];
    if (follower.IsLive()) follower.Advance(deltaTime);
  }
}

}  // namespace larkspin
