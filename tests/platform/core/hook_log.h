#pragma once
// A log shared by the test components of a scene. Entries read "label.Hook@frame", so a test
// compares a whole order of calls, frame numbers included, in one expectation.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/scene.h"

namespace larkspin::test {

class HookLog {
 public:
  explicit HookLog(const Scene& scene) : scene_(scene) {}

  void Add(std::string_view label, std::string_view what);
  const std::vector<std::string>& Entries() const { return entries_; }
  // The entries so far, leaving the log empty.
  std::vector<std::string> Take();
  // The entries that start with `prefix` ("t." for one label, "t.OnStart" for one hook).
  std::vector<std::string> Starting(std::string_view prefix) const;

 private:
  const Scene& scene_;
  std::vector<std::string> entries_;
};

// Logs every lifecycle and frame hook under its label.
class LoggedComponent : public Component {
 public:
  LoggedComponent(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}

  void OnCreate() override { Log("OnCreate"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnStart() override { Log("OnStart"); }
  void OnUpdate() override { Log("OnUpdate"); }
  void OnFixedUpdate() override { Log("OnFixedUpdate"); }
  void OnAnimatorMove() override { Log("OnAnimatorMove"); }

  void Log(std::string_view what) { log_.Add(label_, what); }

 private:
  HookLog& log_;
  std::string label_;
};

class LoggedFrameSystem : public FrameSystem {
 public:
  LoggedFrameSystem(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Advance(float /*deltaTime*/) override { log_.Add(label_, "Advance"); }

 private:
  HookLog& log_;
  std::string label_;
};

}  // namespace larkspin::test
