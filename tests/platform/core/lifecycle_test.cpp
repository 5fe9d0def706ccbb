/*
 * Tests when a scene calls the hooks of its components: creation and enabling at once or at the
 * end of a build scope, starting in the next frame, and disabling when the component or its object
 * is switched off. Components write their hooks with the frame number to a log tied to the scene,
 * and the tests compare the order. Calls made between steps carry the number of the frame last
 * run, 0 before the first. The last tests cover sequences, which outlive the disabling of their
 * component but not the deactivation of its object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/hook_log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using test::HookLog;
using test::LoggedComponent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // A step of exactly one fixed interval gives one OnFixedUpdate per frame, which the expected
  // lists count on.
  void StepFrame() { scene.Step(Scene::kFixedStep); }

  Scene scene;
  // Declared after scene, to which it keeps a reference.
  HookLog log{scene};
};

// Only the lifecycle hooks, so frame calls do not crowd the log.
class Lifecycle : public Component {
 public:
  Lifecycle(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnCreate() override { log_.Add(label_, "OnCreate"); }
  void OnEnable() override { log_.Add(label_, "OnEnable"); }
  void OnDisable() override { log_.Add(label_, "OnDisable"); }
  void OnStart() override { log_.Add(label_, "OnStart"); }

 private:
  HookLog& log_;
  std::string label_;
};

TEST_F(LifecycleTest, ANewComponentIsCreatedAndEnabledAtOnceAndStartedBeforeItsFirstUpdate) {
  scene.CreateObject("a").AddComponent<LoggedComponent>(log, "a");
  StepFrame();
  StepFrame();
  EXPECT_THAT(log.Entries(),
              ElementsAre("a.OnCreate@0", "a.OnEnable@0", "a.OnStart@1", "a.OnFixedUpdate@1",
                          "a.OnUpdate@1", "a.OnAnimatorMove@1", "a.OnFixedUpdate@2", "a.OnUpdate@2",
                          "a.OnAnimatorMove@2"));
}

TEST_F(LifecycleTest, ABuildScopeCreatesEveryComponentBeforeEnablingAnyWhenItCloses) {
  {
    Scene::BuildScope build(scene);
    SceneObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Lifecycle>(log, "p1");
    parent.AddComponent<Lifecycle>(log, "p2");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Lifecycle>(log, "c");
    SceneObject& off = scene.CreateObject("off", &parent);
    off.AddComponent<Lifecycle>(log, "off");
    // Switched off before the scope closes, so its component gets no hook at all.
    off.SetActive(false);
    EXPECT_TRUE(scene.IsBuilding());
    EXPECT_THAT(log.Entries(), IsEmpty());
  }
  EXPECT_THAT(log.Take(), ElementsAre("p1.OnCreate@0", "p2.OnCreate@0", "c.OnCreate@0",
                                      "p1.OnEnable@0", "p2.OnEnable@0", "c.OnEnable@0"));
  StepFrame();
  EXPECT_THAT(log.Entries(), ElementsAre("p1.OnStart@1", "p2.OnStart@1", "c.OnStart@1"));
}

TEST_F(LifecycleTest, ABuiltObjectWaitsForItsScopeEvenWhenItsParentIsActivatedInside) {
  // Made before the scope opens, so the shelf is not held back by it; only the ring is.
  SceneObject& shelf = scene.CreateObject("shelf");
  shelf.SetActive(false);
  shelf.AddComponent<Lifecycle>(log, "shelf");
  {
    Scene::BuildScope build(scene);
    scene.CreateObject("ring", &shelf).AddComponent<Lifecycle>(log, "ring");
    // This wakes the shelf at once, but the ring under it must stay untouched until the scope
    // closes.
    shelf.SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("shelf.OnCreate@0", "shelf.OnEnable@0"));
  }
  EXPECT_THAT(log.Entries(), ElementsAre("ring.OnCreate@0", "ring.OnEnable@0"));
}

TEST_F(LifecycleTest, ActivatingASubtreeCreatesEveryComponentBeforeEnablingAny) {
  SceneObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  parent.AddComponent<Lifecycle>(log, "p");
  scene.CreateObject("child", &parent).AddComponent<Lifecycle>(log, "c");
  StepFrame();
  EXPECT_THAT(log.Entries(), IsEmpty());

  parent.SetActive(true);

  EXPECT_THAT(log.Entries(),
              ElementsAre("p.OnCreate@1", "c.OnCreate@1", "p.OnEnable@1", "c.OnEnable@1"));
}

TEST_F(LifecycleTest, AComponentOfAnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
  SceneObject& object = scene.CreateObject("a");
  object.SetActive(false);
  object.AddComponent<LoggedComponent>(log, "a");
  StepFrame();
  EXPECT_THAT(log.Entries(), IsEmpty());

  object.SetActive(true);
  StepFrame();
  object.SetActive(false);
  StepFrame();
  object.SetActive(true);
  StepFrame();

  // OnStart appears once, at frame 2. Frame 3 runs with the object off and logs nothing, and the
  // second activation brings only OnEnable, since creation and start are not repeated.
  EXPECT_THAT(log.Entries(),
              ElementsAre("a.OnCreate@1", "a.OnEnable@1", "a.OnStart@2", "a.OnFixedUpdate@2",
                          "a.OnUpdate@2", "a.OnAnimatorMove@2", "a.OnDisable@2", "a.OnEnable@3",
                          "a.OnFixedUpdate@4", "a.OnUpdate@4", "a.OnAnimatorMove@4"));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
  auto& a = scene.CreateObject("a").AddComponent<LoggedComponent>(log, "a");
  a.SetEnabled(false);
  StepFrame();
  // Enabled and disabled again before any frame, so the start is still owed after frame 1 has
  // passed.
  EXPECT_THAT(log.Take(), ElementsAre("a.OnCreate@0", "a.OnEnable@0", "a.OnDisable@0"));
  EXPECT_FALSE(a.IsStarted());

  a.SetEnabled(true);
  StepFrame();

  EXPECT_THAT(log.Entries(), ElementsAre("a.OnEnable@1", "a.OnStart@2", "a.OnFixedUpdate@2",
                                         "a.OnUpdate@2", "a.OnAnimatorMove@2"));
}

class Spawner : public Component {
 public:
  Spawner(HookLog& log, SceneObject& host) : log_(log), host_(host) {}
  void OnUpdate() override {
    // The check on the frame number keeps the second step from adding another component.
    if (GetScene().FrameCount() == 1) host_.AddComponent<LoggedComponent>(log_, "new");
  }

 private:
  HookLog& log_;
  SceneObject& host_;
};

TEST_F(LifecycleTest, AComponentAddedDuringAnUpdateStartsNextFrame) {
  SceneObject& host = scene.CreateObject("host");
  scene.CreateObject("spawner").AddComponent<Spawner>(log, host);
  StepFrame();
  StepFrame();
  // Creation and enabling happen in the middle of frame 1, but not even OnAnimatorMove, which
  // comes after the updates, reaches the new component in that frame.
  EXPECT_THAT(log.Entries(),
              ElementsAre("new.OnCreate@1", "new.OnEnable@1", "new.OnStart@2",
                          "new.OnFixedUpdate@2", "new.OnUpdate@2", "new.OnAnimatorMove@2"));
}

class Ticking : public LoggedComponent {
 public:
  using LoggedComponent::LoggedComponent;
  // Silenced so that the frame hooks do not mix with the ticks in the log.
  void OnFixedUpdate() override {}
  void OnUpdate() override {}
  void OnAnimatorMove() override {}
  Sequence Tick() {
    for (;;) {
      // The wait comes first, so starting the sequence logs nothing by itself.
      co_await NextFrame();
      Log("tick");
    }
  }
};

TEST_F(LifecycleTest, DisablingTheComponentKeepsItsSequencesDeactivatingItsObjectStopsThem) {
  auto& a = scene.CreateObject("a").AddComponent<Ticking>(log, "a");
  const SequenceHandle tick = a.StartSequence("tick", a.Tick());
  StepFrame();
  log.Take();

  a.SetEnabled(false);
  StepFrame();
  a.SetEnabled(true);
  StepFrame();
  EXPECT_THAT(log.Take(), ElementsAre("a.OnDisable@1", "a.tick@2", "a.OnEnable@2", "a.tick@3"));

  a.Object().SetActive(false);
  StepFrame();
  a.Object().SetActive(true);
  StepFrame();
  // There is no tick at frame 4 or 5: switching the object back on does not revive the sequence.
  EXPECT_THAT(log.Entries(), ElementsAre("a.OnDisable@3", "a.OnEnable@4"));
  EXPECT_EQ(scene.Sequences().StateOf(tick), SequenceState::Stopped);
}

TEST_F(LifecycleTest, DeactivatingStopsTheSequencesOfADisabledComponentToo) {
  auto& a = scene.CreateObject("a").AddComponent<Ticking>(log, "a");
  a.SetEnabled(false);
  // A sequence can be started on a disabled component, so the deactivation below has one to stop.
  a.StartSequence("tick", a.Tick());

  a.Object().SetActive(false);
  StepFrame();
  a.Object().SetActive(true);
  a.SetEnabled(true);
  StepFrame();

  EXPECT_THAT(log.Starting("a.tick"), IsEmpty());
  EXPECT_FALSE(a.IsSequenceRunning("tick"));
}

}  // namespace
}  // namespace larkspin
