/*
 * Runs an event's bound operations first, then its listeners, each group in the order added.
 */
#include "platform/core/scene_event.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void SceneEvent::Invoke() const {
  // By index: a callback may bind or listen anew.
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& binding = bindings_[i];
    // A binding that lacks its target or its operation is skipped.
    if (binding.target && binding.operation) binding.operation->invoke(*binding.target, binding.argument);
  }
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

void SceneEvent::Bind(Component& target, const OperationInfo& operation, SceneEventArgument argument) {
  // Only addresses are kept, so both must outlive their use here.
  bindings_.push_back({&target, &operation, std::move(argument)});
}

}  // namespace larkspin
