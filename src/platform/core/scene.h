#pragma once
// A scene: its objects, its clock and the frame loop that drives their components.
//
// One Step(frameTime) runs, in this order:
//   0. OnStart of components that became live since the last frame;
//   1. fixed steps, one per 0.02 s of accrued scaled time (at most kMaxFixedStepsPerFrame; the
//      surplus of a very long frame is dropped): OnFixedUpdate, then trigger detection and its
//      enter and leave events;
//   2. OnStart of components made live during the fixed steps, then OnUpdate;
//   3. sequences whose waits have ended resume; delayed calls that are due run;
//   4. frame systems advance (tweens, path followers, the animator), then OnAnimatorMove;
//   5. sequences waiting for the end of the frame resume.
// A component made live during a frame is created and enabled at once and receives OnStart before
// its first OnFixedUpdate or OnUpdate, in the next frame at the latest. Components are called in
// the order they were added to the scene. Time scale multiplies every frame time except the
// unscaled one; at 0 the game is frozen (no fixed steps, no waits end), while OnUpdate still runs.
//
// Objects built inside a BuildScope (scene loading, instantiation, pool growth) get their
// lifecycle calls when the scope closes, once every field and reference has been set: first
// OnCreate of every component of the built objects, then OnEnable of every one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sequences/delayed_calls.h"
#include "platform/core/frame_system.h"
#include "platform/core/random.h"
#include "platform/core/scene_clock.h"
#include "platform/core/scene_object.h"
#include "platform/sequences/sequence_scheduler.h"
#include "platform/services/services.h"
#include "platform/triggers/trigger_world.h"

namespace larkspin {

class SceneManager;
class Tweens;

class Scene {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Without `services` the scene owns a default set (memory preferences, headless audio, ...).
  explicit Scene(std::uint64_t seed = 1, Services* services = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active object, last child of `parent` (none: the top level), at its parent's origin.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object by its path of names from the top level ("Shop/Press/Ram"); none if absent.
  SceneObject* Find(std::string_view path) const;
  SceneNode& RootNode() { return root_->Node(); }
  std::size_t ObjectCount() const { return objects_.size() - 1; }

  void Step(float frameTime);

  float Time() const { return static_cast<float>(clock_.time); }
  double TimeExact() const { return clock_.time; }
  // The scaled frame time; the fixed step while fixed steps run.
  float DeltaTime() const { return clock_.inFixedStep ? kFixedStep : clock_.deltaTime; }
  float UnscaledDeltaTime() const { return clock_.unscaledDeltaTime; }
  float UnscaledTime() const { return static_cast<float>(clock_.unscaledTime); }
  float TimeScale() const { return clock_.timeScale; }
  void SetTimeScale(float scale) { clock_.timeScale = scale < 0.0f ? 0.0f : scale; }
  std::uint64_t FrameCount() const { return clock_.frame; }
  const SceneClock& Clock() const { return clock_; }

  Random& GetRandom() { return random_; }
  Services& GetServices() { return *services_; }
  SequenceScheduler& Sequences() { return sequences_; }
  DelayedCalls& Calls() { return calls_; }
  TriggerWorld& Triggers() { return triggers_; }

  void AddFrameSystem(FrameSystem& system) { frameSystems_.push_back(&system); }
  void RemoveFrameSystem(FrameSystem& system);
  // The scene's one T (a FrameSystem such as the path followers), made and added on first use.
  template <class T>
  T& System() {
    for (const auto& owned : ownedSystems_)
      if (auto* found = dynamic_cast<T*>(owned.get())) return *found;
    ownedSystems_.push_back(std::make_unique<T>(*this));
    AddFrameSystem(*ownedSystems_.back());
    return static_cast<T&>(*ownedSystems_.back());
  }

  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    // The build failed: the objects built so far never receive lifecycle calls.
    void Abandon() { scene_.buildAbandoned_ = true; }

   private:
    Scene& scene_;
  };
  bool IsBuilding() const { return buildDepth_ > 0; }

  // ---- leaving play and changing scenes ------------------------------------------------------
  // The manager that made this scene; none for a scene made on its own (tests, tools).
  SceneManager* Manager() const { return manager_; }
  void SetManager(SceneManager* manager) { manager_ = manager; }
  // Set while the manager switches the whole scene off to leave it: what ends then was not ended
  // by play.
  bool IsUnloading() const { return unloading_; }
  void MarkUnloading() { unloading_ = true; }

  // Takes `object` and its subtree out of play for good, at once and from any hook: they are
  // deactivated (OnDisable, sequences end, trigger pairs drop), their delayed calls and tweens
  // are cancelled, and they leave the hierarchy, so Find and child lists no longer see them and
  // activating them again has no effect. Their memory goes with the scene, so that no pointer
  // to them dangles; objects are still never freed during play.
  void Destroy(SceneObject& object);
  bool IsDestroyed(const SceneObject& object) const;

  // Marks `object` with its subtree to move into each scene the manager opens after this one.
  void SurviveSceneLoads(SceneObject& object);
  const std::vector<SceneObject*>& Survivors() const { return survivors_; }
  // Moves `object` with its subtree into `target` as a top-level object, keeping its world
  // placement and its marks. Components stay created, live and started as they were, keep their
  // frame calls and their trigger volumes (whose pairs start afresh: overlaps there are new
  // entries) and path followers keep walking, but lose a path that stays behind. What runs on
  // this scene's clock ends: sequences stop, delayed calls and tweens are cancelled. Between
  // frames only, with neither scene building.
  void MoveToScene(SceneObject& object, Scene& target);

 private:
  friend class SceneObject;
  friend class Component;

  void OnActivationChanged(SceneObject& object);
  void OnComponentAdded(Component& component, ComponentHooks hooks);
  void RefreshLive(Component& component);
  void CreatePass(SceneObject& object);
  void EnablePass(SceneObject& object);
  void DisablePass(SceneObject& object);
  static void SetActiveInScene(SceneObject& object, bool parentActive);
  void RunPendingStarts();
  // Before a frame, once the scene has gained objects: room for all their trigger volumes and
  // for the sequences their components can run at once.
  void MakeRoomForPlay();
  void FinishBuild();
  void HandOver(Component& component, Scene& target, const SceneNode& movedRoot);
  Tweens* ExistingTweens() const;

  std::unique_ptr<OwnedServices> ownServices_;
  Services* services_ = nullptr;
  SceneClock clock_;
  Random random_;
  SequenceScheduler sequences_;
  DelayedCalls calls_;
  TriggerWorld triggers_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::size_t objectsMadeRoomFor_ = 0;
  SceneObject* root_ = nullptr;
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> animatorMovers_;
  std::vector<Component*> pendingStarts_;
  std::vector<FrameSystem*> frameSystems_;
  std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;
  double fixedAccumulator_ = 0.0;

  int buildDepth_ = 0;
  bool buildAbandoned_ = false;
  std::size_t buildFirstObject_ = 0;

  SceneManager* manager_ = nullptr;
  bool unloading_ = false;
  std::vector<SceneObject*> survivors_;
  // The inactive holder of destroyed objects, outside the hierarchy; made on first use.
  std::unique_ptr<SceneObject> destroyed_;
};

}  // namespace larkspin
