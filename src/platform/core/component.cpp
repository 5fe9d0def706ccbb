/*
 * Passes a component's timing requests to its scene's sequence scheduler and delayed calls, with
 * the component as owner beside the name. The scene is reached through the owning object, which is
 * null until the component is attached, so a derived constructor must not use these methods.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace larkspin {

Component::~Component() = default;

SceneNode& Component::Node() const { return object_->Node(); }

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation only the flag is stored, so that enabling cannot come ahead of OnCreate.
  if (created_) GetScene().RefreshLive(*this);
}

SequenceHandle Component::StartSequence(std::string_view name, Sequence sequence) {
  if (!object_->ActiveInScene()) {
    // The game switches the log off in play, where building the path would only allocate.
    if (spdlog::should_log(spdlog::level::warn))
      spdlog::warn("sequence '{}' not started: object '{}' is inactive", name, object_->Path());
    // The empty handle means the sequence is dropped, not queued: the caller has to start it again
    // once the object is active.
    return {};
  }
  return GetScene().Sequences().Start(*this, name, std::move(sequence));
}

void Component::StopSequence(std::string_view name) { GetScene().Sequences().Stop(*this, name); }

void Component::StopAllSequences() { GetScene().Sequences().StopAll(*this); }

bool Component::IsSequenceRunning(std::string_view name) const {
  return GetScene().Sequences().IsRunning(*this, name);
}

// Unlike a sequence, a delayed call is accepted while the object is inactive.
void Component::Invoke(std::string_view name, float delay, Call call) {
  GetScene().Calls().Invoke(*this, name, delay, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float firstDelay, float interval, Call call) {
  GetScene().Calls().InvokeRepeating(*this, name, firstDelay, interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetScene().Calls().Cancel(*this, name); }

void Component::CancelAllInvokes() { GetScene().Calls().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const {
  return GetScene().Calls().IsPending(*this, name);
}

}  // namespace larkspin
