#pragma once
// A designer-bound list of callbacks: a button's click, a resource's "added" event. Each binding
// names a component and one of its registered operations (with an optional argument) and is
// resolved when the scene loads; code may add listeners of its own.
//
//   "onClick": [{"target": "HUD/Menu:UIManager", "call": "PlayBtn"},
//               {"target": "HUD/Settings:SettingsManager", "call": "SetSound", "arg": true}]

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/inplace_function.h"

namespace larkspin {

class Component;
struct OperationInfo;

struct SceneEventArgument {
  enum class Kind : std::uint8_t { None, Bool, Int, Float, String };
  Kind kind = Kind::None;
  bool boolValue = false;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

class SceneEvent {
 public:
  struct Binding {
    Component* target = nullptr;
    const OperationInfo* operation = nullptr;
    SceneEventArgument argument;
  };
  using Listener = InplaceFunction<void()>;

  void Invoke() const;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Bind(Component& target, const OperationInfo& operation, SceneEventArgument argument = {});

  std::vector<Binding>& Bindings() { return bindings_; }
  const std::vector<Binding>& Bindings() const { return bindings_; }
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  std::vector<Binding> bindings_;
  std::vector<Listener> listeners_;
};

}  // namespace larkspin
