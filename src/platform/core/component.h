#pragma once
// The base of every behaviour attached to a scene object.
//
// Life of a component: OnCreate once, the first time its object is active in the scene (so a
// component of an object made inactive is created when the object is first activated); OnEnable
// each time it becomes live (own enabled flag set and object active in the scene); OnStart once,
// before its first OnUpdate or OnFixedUpdate; OnDisable each time it stops being live. Creation of
// every component of a newly active subtree comes before the enabling of any of them.
//
// Timed sequences belong to the component that started them. They end silently when the object
// stops being active in the scene, and are not restarted when it is activated again. Delayed calls
// also belong to the component but keep running while the object is inactive.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/inplace_function.h"
#include "platform/sequences/sequence.h"

namespace larkspin {

class Scene;
class SceneObject;
class SceneNode;
class TriggerVolume;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Hooks. Override only what the behaviour needs: the scene calls OnUpdate, OnFixedUpdate and
  // OnAnimatorMove only on components whose class overrides them.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnAnimatorMove() {}
  virtual void OnTriggerEnter(TriggerVolume& /*other*/) {}
  virtual void OnTriggerLeave(TriggerVolume& /*other*/) {}
  // Once on each component of a pool's copy, switched off and not yet created, before the scene's
  // first frame (or as a growing pool makes it): the place to make the storage its life will
  // need, so that its first activation in play does not. It starts nothing and changes no state
  // that the behaviour reads.
  virtual void OnPooled() {}
  // The most timed sequences (children included) this component can have running at once. The
  // scene adds them up over all its objects, pooled copies included, and makes room for that
  // many before play, so that no peak of sequences reaches the heap.
  virtual std::size_t SequencesAtOnce() const { return 0; }

  SceneObject& Object() const { return *object_; }
  SceneNode& Node() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Own flag set and object active in the scene: the component receives frame calls.
  bool IsLive() const { return live_; }
  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }

  // Starts `sequence` under `name`; its first step runs before this call returns. Refused (with a
  // warning) while the object is not active in the scene.
  SequenceHandle StartSequence(std::string_view name, Sequence sequence);
  SequenceHandle StartSequence(Sequence sequence) { return StartSequence({}, std::move(sequence)); }
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  using Call = InplaceFunction<void()>;
  void Invoke(std::string_view name, float delay, Call call);
  void InvokeRepeating(std::string_view name, float firstDelay, float interval, Call call);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SequenceScheduler;

  SceneObject* object_ = nullptr;
  // The scheduler's records of this component's sequences, in start order, so that stopping
  // them never looks through every sequence of the scene.
  std::uint32_t firstSequence_ = UINT32_MAX;
  std::uint32_t lastSequence_ = UINT32_MAX;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace larkspin
