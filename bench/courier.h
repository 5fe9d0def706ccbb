#pragma once
// Walks a courier of a scaled shop from workplace to workplace and lets it stand at each for a
// while, the way a player works the shop; its volume does the rest. It walks through walls: it
// has no character controller, and the route is all it needs to keep to.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_node.h"

namespace larkspin::bench {

class Courier {
 public:
  static constexpr float kSpeed = 5.0f;
  static constexpr float kStay = 2.5f;

  Courier(SceneNode& body, std::vector<const SceneNode*> stops) : body_(body), stops_(std::move(stops)) {}

  void Advance(float seconds) {
    if (stops_.empty()) return;
    if (stayLeft_ > 0.0f) {
      stayLeft_ -= seconds;
      if (stayLeft_ <= 0.0f) next_ = (next_ + 1) % stops_.size();
      return;
    }
    const Vec3 here = body_.Position();
    Vec3 there = stops_[next_]->Position();
    there.y = here.y;
    body_.SetPosition(MoveTowards(here, there, kSpeed * seconds));
    if (Distance(body_.Position(), there) < 1e-3f) stayLeft_ = kStay;
  }

 private:
  SceneNode& body_;
  std::vector<const SceneNode*> stops_;
  std::size_t next_ = 0;
  float stayLeft_ = 0.0f;
};

}  // namespace larkspin::bench
