#pragma once
// Walks its object along a waypoint path at `speed`, turning it smoothly to face the way it goes.
//
// A new path starts from wherever the object stands towards the path's first point. A pause
// stops the walk at once and ends by itself when its time has passed; +infinity pauses until
// Resume. The walk advances with the frame systems, after the frame's updates and sequences, and
// stops at the path's last point.

#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/frame_system.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class Scene;
class WaypointPath;

class PathFollower : public Component {
 public:
  static constexpr float kUntilResumed = std::numeric_limits<float>::infinity();

  // Set by the scene file.
  float speed = 2.0f;      // world units per second
  float turnSpeed = 10.0f;  // share of the remaining turn per second (slerp factor)

  ~PathFollower() override;
  static void Describe(FieldTable<PathFollower>& table);
  void OnCreate() override;
  void OnPooled() override;

  void SetPath(const WaypointPath* path);
  void Pause(float seconds);
  void Resume();
  bool IsPaused() const { return paused_; }
  // The path's last point has been reached (or there is no path).
  bool IsFinished() const;
  const WaypointPath* Path() const { return path_; }
  int NextPointIndex() const { return nextPoint_; }

  // One frame's walk; called by the scene's path-follower system.
  void Advance(float deltaTime);

 private:
  const WaypointPath* path_ = nullptr;
  int nextPoint_ = 0;
  bool paused_ = false;
  double pauseEnds_ = 0.0;
};

class PathFollowerSystem : public FrameSystem {
 public:
  explicit PathFollowerSystem(Scene&) {}
  void Add(PathFollower& follower) { followers_.push_back(&follower); }
  // Room for one more follower than are pooled or added so far: a pooled one is added when it is
  // first activated.
  void ExpectPooled() { followers_.reserve(followers_.size() + ++pooled_); }
  void Remove(PathFollower& follower);
  void Advance(float deltaTime) override;

 private:
  std::vector<PathFollower*> followers_;
  std::size_t pooled_ = 0;
};

}  // namespace larkspin
