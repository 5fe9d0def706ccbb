// Objects leaving play (Scene::Destroy) and moving to another scene (Scene::MoveToScene).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/tweens.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {
namespace {

// An eighth of a second is exact in binary, so eight frames add up to exactly the one second the
// tweens below last.
constexpr float kFrame = 0.125f;

using Log = std::vector<std::string>;

// Logs its life as "label.Hook", counts its frame calls and names the volumes that touch it.
class Probe : public Component {
 public:
  // Keeps a reference to the log, so the log must outlive the scene that holds the probe; the
  // tests declare it ahead of their scenes.
  Probe(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  void OnCreate() override { log_.push_back(label_ + ".OnCreate"); }
  void OnEnable() override { log_.push_back(label_ + ".OnEnable"); }
  void OnDisable() override { log_.push_back(label_ + ".OnDisable"); }
  void OnStart() override { log_.push_back(label_ + ".OnStart"); }
  // Counted rather than logged, so that log comparisons don't depend on how many frames have run.
  void OnUpdate() override { ++updates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnTriggerEnter(TriggerVolume& other) override {
    log_.push_back(label_ + " enters " + other.Object().Name());
  }
  void OnTriggerLeave(TriggerVolume& other) override {
    log_.push_back(label_ + " leaves " + other.Object().Name());
  }

  // A sequence and a repeating call that count every frame.
  void StartTicking() {
    StartSequence("Ticks", Ticks());
    InvokeRepeating("Tick", 0.0f, kFrame, [this] { ++calls; });
  }

  int updates = 0;
  int fixedUpdates = 0;
  int sequenceTicks = 0;
  int calls = 0;

 private:
  // Never finishes by itself, so the count stops growing only when the scene drops the sequence.
  // It counts before its first wait, and then once for each resume.
  Sequence Ticks() {
    for (;;) {
      ++sequenceTicks;
      co_await NextFrame();
    }
  }

  Log& log_;
  std::string label_;
};

// Removes its own object as soon as it is created, as a duplicate manager does.
class SelfRemover : public Component {
 public:
  // Marks the object as a survivor before destroying it, so the test can tell that destruction
  // also takes it off the survivors list.
  void OnCreate() override {
    GetScene().SurviveSceneLoads(Object());
    GetScene().Destroy(Object());
  }
};

void Frames(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Step(kFrame);
}

// Compares axis by axis with a tolerance, as placements that went through rotation and scale carry
// rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(SceneDestroyTest, TakesTheSubtreeOutOfPlayForGood) {
  Log log;
  Scene scene;
  SceneObject& crate = scene.CreateObject("Crate");
  SceneObject& lid = scene.CreateObject("Lid", &crate);
  auto& crateProbe = crate.AddComponent<Probe>(log, "crate");
  auto& lidProbe = lid.AddComponent<Probe>(log, "lid");
  // Gives both probes their start and one update before the destruction, so the later log holds
  // nothing but what Destroy causes.
  Frames(scene, 1);
  lidProbe.StartTicking();
  Tweens::Of(scene).MoveLocal(lid.Node(), {4, 0, 0}, 1.0f);
  log.clear();

  scene.Destroy(crate);
  // Each probe is disabled once, during the Destroy call itself, the parent's ahead of the
  // child's.
  EXPECT_EQ(log, (Log{"crate.OnDisable", "lid.OnDisable"}));
  // The references are still used after Destroy: the objects are out of play but remain readable.
  EXPECT_TRUE(scene.IsDestroyed(crate));
  EXPECT_TRUE(scene.IsDestroyed(lid));
  EXPECT_EQ(scene.Find("Crate"), nullptr);
  EXPECT_EQ(scene.RootNode().ChildCount(), 0);

  crate.SetActive(false);
  crate.SetActive(true);  // no way back
  Frames(scene, 8);
  EXPECT_FALSE(crate.ActiveInScene());
  EXPECT_FALSE(lid.ActiveInScene());
  EXPECT_EQ(log, (Log{"crate.OnDisable", "lid.OnDisable"}));
  // One update each from the frame before the destruction; the eight frames since have added none.
  EXPECT_EQ(crateProbe.updates + lidProbe.updates, 2);
  // StartTicking came after that frame, and Destroy before the next, so the repeating call never
  // got its turn.
  EXPECT_EQ(lidProbe.calls, 0);
  EXPECT_EQ(scene.Sequences().RunningCount(), 0u);
  EXPECT_EQ(scene.Calls().PendingCount(), 0u);
  EXPECT_EQ(lid.Node().LocalPosition(), Vec3(0.0f));  // the tween went with it
}

TEST(SceneDestroyTest, AnObjectRemovingItselfAtCreationNeverComesToLife) {
  Log log;
  Scene scene;
  SceneObject* duplicate = nullptr;
  {
    // Both objects are put together within one build scope. The remover is added ahead of the
    // probe on the same object, so the probe must stay silent although it was already in place or
    // about to be.
    Scene::BuildScope building(scene);
    duplicate = &scene.CreateObject("Duplicate");
    duplicate->AddComponent<SelfRemover>();
    duplicate->AddComponent<Probe>(log, "duplicate");
    scene.CreateObject("Neighbour").AddComponent<Probe>(log, "neighbour");
  }
  Frames(scene, 1);
  EXPECT_EQ(log, (Log{"neighbour.OnCreate", "neighbour.OnEnable", "neighbour.OnStart"}));
  EXPECT_TRUE(scene.IsDestroyed(*duplicate));
  // The remover asked for survival first, and destruction has to win.
  EXPECT_TRUE(scene.Survivors().empty());
  EXPECT_NE(scene.Find("Neighbour"), nullptr);
}

// Two scenes side by side: a walker at the origin in the first, touching a post there, and a
// gate at the origin of the second.
class MoveToSceneTest : public ::testing::Test {
 protected:
  // Runs a frame in each scene so that the probes have started and the walker already touches the
  // post, then clears the log: the tests see only what follows from the move.
  MoveToSceneTest() {
    walkerVolume.size = Vec3(1.0f);
    post.AddComponent<TriggerVolume>();
    gate.AddComponent<TriggerVolume>();
    Frames(from, 1);
    Frames(to, 1);
    log.clear();
  }

  // The order of these members matters. The objects are created by initializers that use the
  // scenes, and the probes hold the log, so the log comes first and is destroyed last.
  Log log;
  Scene from{1};
  Scene to{2};
  SceneObject& walker = from.CreateObject("Walker");
  TriggerVolume& walkerVolume = walker.AddComponent<TriggerVolume>();
  Probe& walkerProbe = walker.AddComponent<Probe>(log, "walker");
  SceneObject& post = from.CreateObject("Post");
  Probe& postProbe = post.AddComponent<Probe>(log, "post");
  SceneObject& gate = to.CreateObject("Gate");
  Probe& gateProbe = gate.AddComponent<Probe>(log, "gate");
};

TEST_F(MoveToSceneTest, ComponentsKeepTheirFrameCallsAndTriggersThere) {
  const int updates = walkerProbe.updates;
  const int fixedUpdates = walkerProbe.fixedUpdates;
  from.MoveToScene(walker, to);
  EXPECT_EQ(&walker.GetScene(), &to);
  EXPECT_EQ(to.Find("Walker"), &walker);
  EXPECT_EQ(from.Find("Walker"), nullptr);
  // Only the post is left behind.
  EXPECT_EQ(from.ObjectCount(), 1u);
  EXPECT_TRUE(walkerProbe.IsLive());

  Frames(from, 2);  // the post loses its pair without a leave
  // Stepping the source no longer reaches the walker; its counts go on only with the target's
  // frames.
  EXPECT_EQ(walkerProbe.updates, updates);
  EXPECT_TRUE(log.empty());
  Frames(to, 2);
  EXPECT_EQ(walkerProbe.updates, updates + 2);
  // Not an exact number, because how many fixed steps a frame holds depends on the time accrued so
  // far.
  EXPECT_GT(walkerProbe.fixedUpdates, fixedUpdates);
  // The walker registers there after the gate, so the gate hears of the pair first.
  EXPECT_EQ(log, (Log{"gate enters Walker", "walker enters Gate"}));
  EXPECT_EQ(from.Triggers().VolumeCount(), 1u);
  EXPECT_EQ(to.Triggers().VolumeCount(), 2u);
}

TEST_F(MoveToSceneTest, WhatRunsOnTheSourceClockEnds) {
  walkerProbe.StartTicking();
  Tweens::Of(from).MoveLocal(walker.Node(), {4, 0, 0}, 1.0f);
  // Lets the sequence, the repeating call and the tween get under way. The one-second tween is
  // unfinished, so if it survived the move, the position would change below.
  Frames(from, 1);
  const int ticks = walkerProbe.sequenceTicks;
  const int calls = walkerProbe.calls;
  const Vec3 position = walker.Node().Position();

  from.MoveToScene(walker, to);
  // Both scenes are stepped, so that work left in the source and work carried over to the target
  // would each show up.
  Frames(from, 2);
  Frames(to, 2);
  EXPECT_EQ(walkerProbe.sequenceTicks, ticks);
  EXPECT_EQ(walkerProbe.calls, calls);
  EXPECT_EQ(walker.Node().Position(), position);
  EXPECT_EQ(from.Sequences().RunningCount(), 0u);
  EXPECT_EQ(from.Calls().PendingCount(), 0u);
}

TEST_F(MoveToSceneTest, APathFollowerKeepsWalkingAPathThatMovesAlongAndDropsOneLeftBehind) {
  struct Case {
    bool pathMovesAlong;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.pathMovesAlong ? "path moves along" : "path stays behind");
    Scene source;
    Scene target;
    SceneObject& walkerObject = source.CreateObject("Walker");
    auto& follower = walkerObject.AddComponent<PathFollower>();
    follower.speed = 1.0f;
    // As the walker's child, the route moves with it; as a root object it stays in the source
    // scene.
    SceneObject& route = source.CreateObject("Route", c.pathMovesAlong ? &walkerObject : nullptr);
    auto& path = route.AddComponent<WaypointPath>();
    path.points = {{0, 0, 10}};
    follower.SetPath(&path);
    // Half a second at speed 1 takes the walker to z = 0.5.
    source.Step(0.5f);

    source.MoveToScene(walkerObject, target);
    target.Step(0.5f);
    // A path left in the other scene must be let go, or the follower would hold a pointer into a
    // scene with a life of its own.
    EXPECT_EQ(follower.Path(), c.pathMovesAlong ? &path : nullptr);
    // With its path the walker covers another 0.5 in the target and reaches 1; without it, it
    // stays at 0.5.
    ExpectNear(walkerObject.Node().Position(), {0, 0, c.pathMovesAlong ? 1.0f : 0.5f});
  }
}

TEST(MoveToSceneBetweenScenesTest, KeepsTheWorldPlacementAndComesToLifeUnderAnActiveTop) {
  Log log;
  Scene from;
  Scene to;
  SceneObject& shelf = from.CreateObject("Shelf");
  shelf.Node().SetLocalPosition({1, 2, 3});
  shelf.Node().SetLocalEulerAngles({0, 90, 0});
  shelf.Node().SetLocalScale(Vec3(2.0f));
  // Switched off before the jar and lid exist, so the lid's probe isn't created until the move.
  shelf.SetActive(false);
  SceneObject& jar = from.CreateObject("Jar", &shelf);
  jar.Node().SetLocalPosition({1, 0, 0});
  SceneObject& lid = from.CreateObject("Lid", &jar);
  lid.AddComponent<Probe>(log, "lid");
  from.SurviveSceneLoads(jar);
  // The shelf's scale of 2 and its quarter turn carry the jar's local (1, 0, 0) to (0, 0, -2), so
  // it stands at (1, 2, 1). The move has to keep that without the shelf.
  const Vec3 position = jar.Node().Position();
  const Vec3 scale = jar.Node().LossyScale();
  EXPECT_TRUE(log.empty());  // never created while the shelf was off

  from.MoveToScene(jar, to);
  // The jar becomes a root object in the target, free of the inactive shelf, so the lid is created
  // and enabled within the move itself.
  EXPECT_EQ(log, (Log{"lid.OnCreate", "lid.OnEnable"}));
  EXPECT_EQ(jar.Parent(), nullptr);
  EXPECT_TRUE(lid.ActiveInScene());
  ExpectNear(jar.Node().Position(), position);
  ExpectNear(jar.Node().LossyScale(), scale);
  // The shelf's 90 degree turn about y points forward, once (0, 0, 1), along x.
  ExpectNear(jar.Node().Forward(), {1, 0, 0});
  EXPECT_EQ(to.Find("Jar/Lid"), &lid);
  EXPECT_TRUE(from.Survivors().empty());
  // The mark to survive scene loads goes with the object to the new scene's list.
  EXPECT_EQ(to.Survivors(), (std::vector<SceneObject*>{&jar}));

  to.Step(kFrame);
  // Starting waits for the target's first frame.
  EXPECT_EQ(log.back(), "lid.OnStart");
}

}  // namespace
}  // namespace larkspin
