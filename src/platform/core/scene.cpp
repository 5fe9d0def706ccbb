/*
 * Owns a scene's objects and drives their components through creation, enabling, start, frames,
 * destruction and moves to another scene. A component should be live while it is enabled, created
 * and its object is active in the scene; RefreshLive compares that with the live_ flag and calls
 * OnEnable or OnDisable on a change. Going live before it has started queues its OnStart, and Step
 * leaves it out of the updates until that has run. Inside a build scope the hooks of new objects
 * are held back, and FinishBuild runs them together at the end.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

#include "platform/services/audio_service.h"
#include "platform/services/key_input.h"
#include "platform/core/log.h"
#include "platform/sequences/path_follower.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/tweens.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {

// Without services from outside, the scene owns a set of its own. services_ reads ownServices_, so
// ownServices_ has to be declared before it in the class.
Scene::Scene(std::uint64_t seed, Services* services)
    : ownServices_(services ? nullptr : std::make_unique<OwnedServices>()),
      services_(services ? services : &ownServices_->Get()),
      random_(seed),
      sequences_(clock_),
      calls_(clock_) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::string()));
  root_ = objects_.back().get();
  root_->activeInScene_ = true;
}

Scene::~Scene() {
  // Coroutine frames go first: their locals may refer to objects.
  sequences_.StopAll();
  // Cleared here and not left to the member destructors, so that component destructors still find
  // the rest of the scene in place.
  objects_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  // The index is the object's place in objects_: build scopes compare it to tell new objects from
  // old, and MoveToScene finds the owning pointer by it.
  object.index_ = objects_.size() - 1;
  SceneNode& parentNode = parent ? parent->Node() : root_->Node();
  object.node_.AttachTo(parentNode);
  object.activeInScene_ = parentNode.Object().activeInScene_ && object.activeSelf_;
  return object;
}

SceneObject* Scene::Find(std::string_view path) const { return root_->FindChild(path); }

void Scene::RemoveFrameSystem(FrameSystem& system) {
  frameSystems_.erase(std::remove(frameSystems_.begin(), frameSystems_.end(), &system),
                      frameSystems_.end());
}

// ---- lifecycle -----------------------------------------------------------------------------

void Scene::SetActiveInScene(SceneObject& object, bool parentActive) {
  // OnActivationChanged settles the flags of the whole subtree before it runs a hook, so that
  // hooks see the new state everywhere.
  object.activeInScene_ = parentActive && object.activeSelf_;
  for (SceneNode* child : object.node_.Children())
    SetActiveInScene(child->Object(), object.activeInScene_);
}

void Scene::OnActivationChanged(SceneObject& object) {
  const SceneNode* parent = object.node_.parent_;
  const bool parentActive = parent ? parent->Object().activeInScene_ : true;
  const bool nowActive = parentActive && object.activeSelf_;
  if (nowActive == object.activeInScene_) return;
  SetActiveInScene(object, parentActive);
  if (buildDepth_ > 0 && object.index_ >= buildFirstObject_) return;
  if (nowActive) {
    // Two passes, so that the components already in the subtree are created before the first
    // OnEnable.
    CreatePass(object);
    EnablePass(object);
  } else {
    DisablePass(object);
  }
}

void Scene::OnComponentAdded(Component& component, ComponentHooks hooks) {
  // Registered even while switched off; Step checks live_ and started_ before each call.
  if (hooks.update) updaters_.push_back(&component);
  if (hooks.fixedUpdate) fixedUpdaters_.push_back(&component);
  if (hooks.animatorMove) animatorMovers_.push_back(&component);
  SceneObject& object = component.Object();
  if (buildDepth_ > 0 && object.index_ >= buildFirstObject_) return;
  if (!object.activeInScene_) return;
  component.created_ = true;
  component.OnCreate();
  RefreshLive(component);
}

void Scene::RefreshLive(Component& component) {
  SceneObject& object = component.Object();
  const bool wanted = component.enabled_ && object.activeInScene_ && component.created_;
  if (wanted && !component.live_) {
    // The flag changes before the hook is called, so a hook that switches things again finds the
    // current state and is not called twice for one change.
    component.live_ = true;
    if (!component.started_ && !component.startQueued_) {
      component.startQueued_ = true;
      pendingStarts_.push_back(&component);
    }
    component.OnEnable();
  } else if (!wanted && component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
}

// The passes index the lists afresh at every step: a hook may add components or children.
// Objects of an open build scope are left to FinishBuild.
void Scene::CreatePass(SceneObject& object) {
  if (!object.activeInScene_ || (buildDepth_ > 0 && object.index_ >= buildFirstObject_)) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.created_ || !object.activeInScene_) continue;
    component.created_ = true;
    component.OnCreate();
  }
  for (std::size_t i = 0; i < object.node_.children_.size(); ++i)
    CreatePass(object.node_.children_[i]->Object());
}

void Scene::EnablePass(SceneObject& object) {
  if (!object.activeInScene_ || (buildDepth_ > 0 && object.index_ >= buildFirstObject_)) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // Catches components that came into the subtree after CreatePass, so that OnEnable never
    // precedes OnCreate.
    if (!component.created_) {
      component.created_ = true;
      component.OnCreate();
    }
    RefreshLive(component);
  }
  for (std::size_t i = 0; i < object.node_.children_.size(); ++i)
    EnablePass(object.node_.children_[i]->Object());
}

void Scene::DisablePass(SceneObject& object) {
  // Sequences end with the object, whether or not their component was live.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    sequences_.StopAll(component);
    RefreshLive(component);
  }
  for (std::size_t i = 0; i < object.node_.children_.size(); ++i)
    DisablePass(object.node_.children_[i]->Object());
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
  // Only the outermost scope marks the boundary. With 120 objects in the scene, a prefab of five
  // gets indices 120 to 124, and objects from 120 on get no hooks until that scope closes.
  if (scene_.buildDepth_++ == 0) scene_.buildFirstObject_ = scene_.objects_.size();
}

Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0) scene_.FinishBuild();
}

void Scene::FinishBuild() {
  // Kept in locals because a hook below may open a build scope of its own, which overwrites
  // buildFirstObject_. Objects that hooks create lie past `end` and are handled by the ordinary
  // path or by their own scope.
  const std::size_t first = buildFirstObject_;
  const std::size_t end = objects_.size();
  buildFirstObject_ = end;
  if (buildAbandoned_) {
    buildAbandoned_ = false;
    return;
  }
  for (std::size_t i = first; i < end; ++i) {
    SceneObject& object = *objects_[i];
    // Walks the own flags up to the root instead of reading the parent's activeInScene_, which may
    // not be worked out yet if the parent stands later in the list.
    bool active = object.activeSelf_;
    for (const SceneNode* n = object.node_.parent_; n && active; n = n->parent_)
      active = n->Object().activeSelf_;
    object.activeInScene_ = active;
  }
  // OnCreate runs across the active part of the batch before the first OnEnable, whatever the
  // order of the objects.
  for (std::size_t i = first; i < end; ++i) {
    SceneObject& object = *objects_[i];
    for (std::size_t c = 0; c < object.components_.size(); ++c) {
      Component& component = *object.components_[c];
      if (component.created_ || !object.activeInScene_) continue;
      component.created_ = true;
      component.OnCreate();
    }
  }
  for (std::size_t i = first; i < end; ++i) {
    SceneObject& object = *objects_[i];
    for (std::size_t c = 0; c < object.components_.size(); ++c) RefreshLive(*object.components_[c]);
  }
}

void Scene::RunPendingStarts() {
  // A start may make further components live; they are started in the same run.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component& component = *pendingStarts_[i];
    // Cleared before the test, so that a component switched off while waiting can be queued again
    // when it next goes live.
    component.startQueued_ = false;
    if (!component.live_ || component.started_) continue;
    component.started_ = true;
    component.OnStart();
  }
  pendingStarts_.clear();
}

// ---- the frame -----------------------------------------------------------------------------

// Every object counts, switched on or not yet (pooled copies, locked parts of the shop), so
// that what they start once they are on finds its room made. The tweens' lists are made here
// too, rather than by the first tween in play.
void Scene::MakeRoomForPlay() {
  std::size_t volumes = 0;
  std::size_t sequences = 0;
  for (const auto& object : objects_) {
    for (const auto& component : object->components_) {
      if (dynamic_cast<const TriggerVolume*>(component.get())) ++volumes;
      sequences += component->SequencesAtOnce();
    }
  }
  triggers_.Reserve(volumes);
  sequences_.Reserve(sequences);
  // Any object may be hung at the top level for a while (a note flying to the counter).
  root_->Node().ReserveChildren(static_cast<int>(objects_.size()));
  Tweens::Of(*this);
  objectsMadeRoomFor_ = objects_.size();
}

void Scene::Step(float frameTime) {
  assert(frameTime >= 0.0f);
  clock_.frame += 1;
  clock_.unscaledDeltaTime = frameTime;
  clock_.deltaTime = frameTime * clock_.timeScale;
  clock_.time += static_cast<double>(clock_.deltaTime);
  clock_.unscaledTime += static_cast<double>(frameTime);
  services_->audio->Tick(clock_.unscaledTime);

  RunPendingStarts();
  if (objects_.size() != objectsMadeRoomFor_) MakeRoomForPlay();

  fixedAccumulator_ += static_cast<double>(clock_.deltaTime);
  int fixedSteps = 0;
  constexpr double kStep = static_cast<double>(kFixedStep);
  // A frame worth 2.5 steps runs two and carries half a step over, the cap allowing. The 1e-9
  // keeps rounding from putting off a step that is due; the remainder may then fall just below
  // zero.
  while (fixedAccumulator_ + 1e-9 >= kStep && fixedSteps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kStep;
    ++fixedSteps;
    clock_.inFixedStep = true;
    // The count is taken before the loop, so components added by a fixed update wait for the next
    // step.
    const std::size_t count = fixedUpdaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& component = *fixedUpdaters_[i];
      if (component.live_ && component.started_) component.OnFixedUpdate();
    }
    triggers_.Step();
    clock_.inFixedStep = false;
  }
  // A whole step still left means the cap was hit. The backlog is dropped, or one slow frame would
  // burden the ones after it.
  if (fixedAccumulator_ >= kStep) fixedAccumulator_ = 0.0;

  // Starts what the fixed steps and triggers made live, so that it gets its first update in this
  // same frame. What goes live during the updates waits for the next Step.
  RunPendingStarts();
  {
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& component = *updaters_[i];
      if (component.live_ && component.started_) component.OnUpdate();
    }
  }

  sequences_.ResumeDue();
  calls_.RunDue();

  for (std::size_t i = 0; i < frameSystems_.size(); ++i) frameSystems_[i]->Advance(clock_.deltaTime);
  {
    const std::size_t count = animatorMovers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& component = *animatorMovers_[i];
      if (component.live_ && component.started_) component.OnAnimatorMove();
    }
  }

  clock_.inEndOfFrame = true;
  sequences_.ResumeEndOfFrame();
  clock_.inEndOfFrame = false;
  sequences_.Compact();
  services_->keys->EndFrame();
}

// ---- leaving play and changing scenes ------------------------------------------------------

namespace {

// Visits `object` and then its descendants, parents before children.
template <class Visit>
void ForEachInSubtree(SceneObject& object, const Visit& visit) {
  visit(object);
  for (SceneNode* child : object.Node().Children()) ForEachInSubtree(child->Object(), visit);
}

}  // namespace

Tweens* Scene::ExistingTweens() const {
  for (const auto& owned : ownedSystems_)
    if (auto* tweens = dynamic_cast<Tweens*>(owned.get())) return tweens;
  return nullptr;
}

// Nothing is freed here: the object stays in objects_ until the scene is torn down, so pointers to
// it remain valid and IsDestroyed tells it apart. A second call does nothing.
void Scene::Destroy(SceneObject& object) {
  assert(&object.GetScene() == this && &object != root_);
  if (IsDestroyed(object)) return;
  if (!destroyed_) {
    destroyed_ = std::make_unique<SceneObject>(*this, "[destroyed]");
    destroyed_->activeSelf_ = false;
  }
  // Under the inactive holder the subtree is switched off the usual way: OnDisable, sequences
  // end, trigger pairs drop.
  object.node_.SetParent(&destroyed_->node_);
  Tweens* tweens = ExistingTweens();
  ForEachInSubtree(object, [&](SceneObject& gone) {
    if (tweens) tweens->CancelAll(gone.node_);
    for (const auto& component : gone.components_) calls_.CancelAll(*component);
    std::erase(survivors_, &gone);
  });
}

bool Scene::IsDestroyed(const SceneObject& object) const {
  return destroyed_ && object.node_.IsChildOf(destroyed_->node_);
}

void Scene::SurviveSceneLoads(SceneObject& object) {
  assert(&object.GetScene() == this);
  if (IsDestroyed(object) || std::find(survivors_.begin(), survivors_.end(), &object) != survivors_.end())
    return;
  survivors_.push_back(&object);
}

void Scene::HandOver(Component& component, Scene& target, const SceneNode& movedRoot) {
  // Sequences and delayed calls run on this scene's clock, so they end here instead of moving
  // along.
  sequences_.StopAll(component);
  calls_.CancelAll(component);
  // std::erase returns how many it removed, so the component joins just the lists it was in here.
  // Its created and started flags stay as they are, so OnCreate and a finished OnStart are not
  // repeated in the target.
  if (std::erase(updaters_, &component) > 0) target.updaters_.push_back(&component);
  if (std::erase(fixedUpdaters_, &component) > 0) target.fixedUpdaters_.push_back(&component);
  if (std::erase(animatorMovers_, &component) > 0) target.animatorMovers_.push_back(&component);
  if (std::erase(pendingStarts_, &component) > 0) target.pendingStarts_.push_back(&component);
  if (auto* volume = dynamic_cast<TriggerVolume*>(&component); volume && volume->Id() != UINT32_MAX) {
    triggers_.Unregister(*volume);
    target.triggers_.Register(*volume);
  }
  if (auto* follower = dynamic_cast<PathFollower*>(&component); follower && follower->IsCreated()) {
    System<PathFollowerSystem>().Remove(*follower);
    target.System<PathFollowerSystem>().Add(*follower);
    // A path left behind would dangle once this scene goes.
    if (const WaypointPath* path = follower->Path();
        path && &path->Node() != &movedRoot && !path->Node().IsChildOf(movedRoot))
      follower->SetPath(nullptr);
  }
}

void Scene::MoveToScene(SceneObject& object, Scene& target) {
  assert(&object.GetScene() == this && &target != this && &object != root_);
  assert(!IsBuilding() && !target.IsBuilding() && !IsDestroyed(object));
  SceneNode& node = object.node_;
  // World placement is read before the node leaves its parents; it becomes the local placement
  // under the target's root.
  const Vec3 position = node.Position();
  const Quat rotation = node.Rotation();
  const Vec3 scale = node.LossyScale();
  Tweens* tweens = ExistingTweens();
  ForEachInSubtree(object, [&](SceneObject& moved) {
    if (tweens) tweens->CancelAll(moved.node_);
    for (const auto& component : moved.components_) HandOver(*component, target, node);
    // Moving the pointer out leaves a null in objects_, so the indices of objects still to be
    // visited stay right during the walk.
    target.objects_.push_back(std::move(objects_[moved.index_]));
    moved.index_ = target.objects_.size() - 1;
    moved.scene_ = &target;
    if (std::erase(survivors_, &moved) > 0) target.survivors_.push_back(&moved);
  });
  // Only now do the gaps close and the rest get new numbers: with 2 and 3 of six objects gone, 4
  // and 5 become 2 and 3.
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;

  node.Detach();
  node.localPosition_ = position;
  node.localRotation_ = rotation;
  node.localScale_ = scale;
  node.AttachTo(target.root_->node_);
  // Still holds whether it was active where it came from; the new parent decides from here.
  target.OnActivationChanged(object);
}

}  // namespace larkspin
