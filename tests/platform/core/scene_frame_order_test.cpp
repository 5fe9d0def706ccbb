/*
 * Pins down the order of work within a scene's frame, how scaled time turns into fixed steps and
 * waits, and when an object activated mid-frame gets its first calls. Components write their hooks
 * to a log as "label.Hook@frame", and the tests compare whole sequences, so both order and frame
 * number count. Frame lengths are chosen against the fixed step of 0.02 seconds, which decides how
 * many fixed updates precede an update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/hook_log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using test::HookLog;
using test::LoggedComponent;
using test::LoggedFrameSystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Touches every late phase of the frame once per frame.
class EveryPhase : public LoggedComponent {
 public:
  using LoggedComponent::LoggedComponent;

  // Each round waits one fixed step and then for the end of that same frame, so with frames of
  // that length both entries appear once a frame.
  Sequence WaitThenEndOfFrame() {
    for (;;) {
      co_await Wait(Scene::kFixedStep);
      Log("Wait");
      co_await EndOfFrame();
      Log("EndOfFrame");
    }
  }
};

TEST(SceneFrameOrder, AFrameRunsFixedStepsUpdatesSequencesCallsSystemsAnimatorAndEndOfFrame) {
  Scene scene;
  HookLog log(scene);
  LoggedFrameSystem system(log, "system");
  scene.AddFrameSystem(system);
  auto& a = scene.CreateObject("a").AddComponent<EveryPhase>(log, "a");
  a.StartSequence("phases", a.WaitThenEndOfFrame());
  a.InvokeRepeating("call", Scene::kFixedStep, Scene::kFixedStep, [&a] { a.Log("Invoke"); });
  // Adding the component creates and enables it at once, in frame 0. Take also empties the log,
  // leaving the later check with the two frames alone.
  EXPECT_THAT(log.Take(), ElementsAre("a.OnCreate@0", "a.OnEnable@0"));

  // A frame as long as the fixed step holds exactly one fixed update, and the wait and the
  // repeating call come due in each frame.
  scene.Step(Scene::kFixedStep);
  scene.Step(Scene::kFixedStep);

  EXPECT_THAT(log.Entries(),
              ElementsAre("a.OnStart@1", "a.OnFixedUpdate@1", "a.OnUpdate@1", "a.Wait@1",
                          "a.Invoke@1", "system.Advance@1", "a.OnAnimatorMove@1",
                          "a.EndOfFrame@1",  //
                          "a.OnFixedUpdate@2", "a.OnUpdate@2", "a.Wait@2", "a.Invoke@2",
                          "system.Advance@2", "a.OnAnimatorMove@2", "a.EndOfFrame@2"));
}

class UpdateOnly : public Component {
 public:
  UpdateOnly(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnUpdate() override { log_.Add(label_, "OnUpdate"); }

 private:
  HookLog& log_;
  std::string label_;
};

TEST(SceneFrameOrder, ComponentsAreCalledInTheOrderTheyWereAddedNotByHierarchy) {
  Scene scene;
  HookLog log(scene);
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  child.AddComponent<UpdateOnly>(log, "child");
  parent.AddComponent<UpdateOnly>(log, "parent");
  // A second component on the child, added after the parent's: it must come last, which shows that
  // calls aren't grouped by object either.
  child.AddComponent<UpdateOnly>(log, "child2");

  scene.Step(0.02f);

  EXPECT_THAT(log.Entries(),
              ElementsAre("child.OnUpdate@1", "parent.OnUpdate@1", "child2.OnUpdate@1"));
}

class FixedCounter : public Component {
 public:
  std::vector<int> perFrame;
  // Starts at -1, which no step can give, so a hook that never ran would show.
  float fixedDelta = -1.0f;
  float updateDelta = -1.0f;

  void OnFixedUpdate() override {
    ++count_;
    fixedDelta = GetScene().DeltaTime();
  }
  // Fixed updates run ahead of the update in a frame, so the count here is this frame's; it is
  // stored and reset for the next.
  void OnUpdate() override {
    perFrame.push_back(count_);
    count_ = 0;
    updateDelta = GetScene().DeltaTime();
  }

 private:
  int count_ = 0;
};

struct FixedStepCase {
  const char* what;
  float timeScale;
  std::vector<float> frames;
  // One entry for each frame: the number of fixed updates before its update.
  std::vector<int> stepsPerFrame;
};

TEST(SceneFrameOrder, FixedStepsFollowAccruedScaledTime) {
  constexpr float kSixtieth = 1.0f / 60.0f;
  constexpr int kMax = Scene::kMaxFixedStepsPerFrame;
  // Time short of a step is carried over. With frames of 0.05 the first gives 2 steps and leaves
  // 0.01, the second has 0.06 and gives 3, the third gives 2 again. Of the sixtieths, the sixth
  // brings the total to 0.1, exactly the fifth step, so rounding must not delay it. After the
  // capped frame nothing is carried: 0.01 gives no step, and the next 0.01 completes one.
  const FixedStepCase cases[] = {
      {"half a step per frame", 1.0f, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
      {"one step per frame", 1.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
      {"sixtieths", 1.0f, std::vector<float>(7, kSixtieth), {0, 1, 1, 1, 1, 1, 0}},
      {"two and a half steps", 1.0f, {0.05f, 0.05f, 0.05f}, {2, 3, 2}},
      {"a long frame is capped and its surplus dropped", 1.0f, {0.5f, 0.01f, 0.01f}, {kMax, 0, 1}},
      {"double speed", 2.0f, {0.02f, 0.01f, 0.01f}, {2, 1, 1}},
      {"frozen", 0.0f, {0.02f, 0.5f}, {0, 0}},
  };
  for (const FixedStepCase& c : cases) {
    // A new scene for each case, as leftover time from the last one would shift the counts.
    Scene scene;
    scene.SetTimeScale(c.timeScale);
    auto& counter = scene.CreateObject("counter").AddComponent<FixedCounter>();
    for (float frame : c.frames) scene.Step(frame);
    EXPECT_EQ(counter.perFrame, c.stepsPerFrame) << c.what;
  }
}

TEST(SceneFrameOrder, FixedUpdatesSeeTheFixedStepAndUpdatesTheScaledFrameTime) {
  Scene scene;
  scene.SetTimeScale(2.0f);
  auto& counter = scene.CreateObject("counter").AddComponent<FixedCounter>();

  // At double speed 0.05 real seconds become 0.1 in the game. Fixed updates still see the plain
  // fixed step; speed changes how many there are, not their length.
  scene.Step(0.05f);

  EXPECT_FLOAT_EQ(counter.fixedDelta, Scene::kFixedStep);
  EXPECT_FLOAT_EQ(counter.updateDelta, 0.1f);
  EXPECT_FLOAT_EQ(scene.DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(scene.UnscaledDeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(scene.Time(), 0.1f);
  EXPECT_FLOAT_EQ(scene.UnscaledTime(), 0.05f);
}

class Waiter : public LoggedComponent {
 public:
  using LoggedComponent::LoggedComponent;
  Sequence WaitOnce(float seconds) {
    co_await Wait(seconds);
    Log("Wait");
  }
};

TEST(SceneFrameOrder, TimeScaleZeroFreezesGameTimeButUpdatesStillRun) {
  Scene scene;
  HookLog log(scene);
  auto& waiter = scene.CreateObject("w").AddComponent<Waiter>(log, "w");
  // The wait and the delayed call are both due after 0.1 seconds of game time, which is less than
  // the real time that passes while frozen.
  waiter.StartSequence(waiter.WaitOnce(0.1f));
  waiter.Invoke("call", 0.1f, [&waiter] { waiter.Log("Invoke"); });
  log.Take();
  scene.SetTimeScale(0.0f);

  // Three frames pass 0.3 real seconds but no game time: starting, updates and animator moves go
  // on, while fixed updates, the wait and the call stay away.
  for (int i = 0; i < 3; ++i) scene.Step(0.1f);
  EXPECT_THAT(log.Entries(),
              ElementsAre("w.OnStart@1", "w.OnUpdate@1", "w.OnAnimatorMove@1", "w.OnUpdate@2",
                          "w.OnAnimatorMove@2", "w.OnUpdate@3", "w.OnAnimatorMove@3"));
  EXPECT_FLOAT_EQ(scene.Time(), 0.0f);
  EXPECT_FLOAT_EQ(scene.UnscaledTime(), 0.3f);

  log.Take();
  scene.SetTimeScale(1.0f);
  scene.Step(0.1f);
  // The first unfrozen frame adds 0.1 seconds: five fixed steps of 0.02, and just enough for the
  // wait and the call. The frozen time isn't made up for.
  EXPECT_THAT(log.Entries(),
              ElementsAre("w.OnFixedUpdate@4", "w.OnFixedUpdate@4", "w.OnFixedUpdate@4",
                          "w.OnFixedUpdate@4", "w.OnFixedUpdate@4", "w.OnUpdate@4", "w.Wait@4",
                          "w.Invoke@4", "w.OnAnimatorMove@4"));
}

TEST(SceneFrameOrder, TimeScaleTwoEndsWaitsInHalfTheFrames) {
  Scene scene;
  HookLog log(scene);
  auto& waiter = scene.CreateObject("w").AddComponent<Waiter>(log, "w");
  scene.SetTimeScale(2.0f);
  waiter.StartSequence(waiter.WaitOnce(0.3f));
  waiter.Invoke("call", 0.4f, [&waiter] { waiter.Log("Invoke"); });

  // Each frame adds 0.2 game seconds, so the wait of 0.3 and the call at 0.4 both end in frame 2.
  // Unscaled they would need frames 3 and 4, which are still run, so a late one would be logged.
  for (int i = 0; i < 4; ++i) scene.Step(0.1f);

  EXPECT_THAT(log.Starting("w.Wait"), ElementsAre("w.Wait@2"));
  EXPECT_THAT(log.Starting("w.Invoke"), ElementsAre("w.Invoke@2"));
}

// Where in frame 2 the activator switches its target on.
enum class Phase { FixedUpdate, Update, Sequence, DelayedCall, AnimatorMove, EndOfFrame };

class Activator : public Component {
 public:
  Activator(Phase phase, SceneObject& target) : phase_(phase), target_(target) {}

  // Runs in frame 1 and sets up the phases that have no hook of their own. The delayed call is
  // made once with no delay, and has to come due in frame 2 for Fire to act on it.
  void OnStart() override {
    if (phase_ == Phase::Sequence) StartSequence(EveryNextFrame());
    if (phase_ == Phase::EndOfFrame) StartSequence(EveryEndOfFrame());
    if (phase_ == Phase::DelayedCall) Invoke("activate", 0.0f, [this] { Fire(); });
  }
  // These hooks run in each case; FireIn lets through only the one whose phase was chosen.
  void OnFixedUpdate() override { FireIn(Phase::FixedUpdate); }
  void OnUpdate() override { FireIn(Phase::Update); }
  void OnAnimatorMove() override { FireIn(Phase::AnimatorMove); }

 private:
  Sequence EveryNextFrame() {
    for (;;) {
      co_await NextFrame();
      Fire();
    }
  }
  Sequence EveryEndOfFrame() {
    for (;;) {
      co_await EndOfFrame();
      Fire();
    }
  }
  void FireIn(Phase phase) {
    if (phase == phase_) Fire();
  }
  // The sequences and hooks come here frame after frame, and only frame 2 switches the target on.
  // Doing so again in that frame's second fixed step adds nothing to the expected log.
  void Fire() {
    if (GetScene().FrameCount() == 2) target_.SetActive(true);
  }

  Phase phase_;
  SceneObject& target_;
};

struct ActivationCase {
  const char* what;
  Phase phase;
  // Components are called in the order they were added, so this tells whether the target's turn in
  // the phase is already over when the activator fires.
  bool targetAddedFirst;
  std::vector<std::string> targetLog;
};

TEST(SceneFrameOrder, AnObjectActivatedMidFrameIsStartedBeforeItsFirstFrameCall) {
  // Creation and enabling happen on the spot in frame 2. From the update phase onwards, starting
  // waits for frame 3, and the target gets no other call before it.
  const std::vector<std::string> startsNextFrame = {
      "t.OnCreate@2",      "t.OnEnable@2", "t.OnStart@3",       "t.OnFixedUpdate@3",
      "t.OnFixedUpdate@3", "t.OnUpdate@3", "t.OnAnimatorMove@3"};
  // Activated during fixed updates, the target is started in time for frame 2's update, but gets
  // its first fixed update in frame 3.
  const std::vector<std::string> startsBeforeUpdate = {
      "t.OnCreate@2",      "t.OnEnable@2",       "t.OnStart@2",
      "t.OnUpdate@2",      "t.OnAnimatorMove@2", "t.OnFixedUpdate@3",
      "t.OnFixedUpdate@3", "t.OnUpdate@3",       "t.OnAnimatorMove@3"};
  const ActivationCase cases[] = {
      {"fixed update", Phase::FixedUpdate, false, startsBeforeUpdate},
      {"fixed update, target first", Phase::FixedUpdate, true, startsBeforeUpdate},
      {"update", Phase::Update, false, startsNextFrame},
      {"update, target first", Phase::Update, true, startsNextFrame},
      {"sequence", Phase::Sequence, false, startsNextFrame},
      {"delayed call", Phase::DelayedCall, false, startsNextFrame},
      {"animator move", Phase::AnimatorMove, false, startsNextFrame},
      {"end of frame", Phase::EndOfFrame, false, startsNextFrame},
  };
  for (const ActivationCase& c : cases) {
    Scene scene;
    HookLog log(scene);
    SceneObject& target = scene.CreateObject("target");
    // Switched off before its component is added, so that creation too waits for the activator.
    target.SetActive(false);
    SceneObject& activator = scene.CreateObject("activator");
    if (c.targetAddedFirst) target.AddComponent<LoggedComponent>(log, "t");
    activator.AddComponent<Activator>(c.phase, target);
    if (!c.targetAddedFirst) target.AddComponent<LoggedComponent>(log, "t");

    // Two fixed steps a frame: a component made live in the first must not get the second.
    for (int i = 0; i < 3; ++i) scene.Step(2.0f * Scene::kFixedStep);

    // The log also holds the activator's effects alone, since the activator itself writes nothing
    // to it.
    EXPECT_THAT(log.Entries(), ElementsAreArray(c.targetLog)) << c.what;
  }
}

}  // namespace
}  // namespace larkspin
