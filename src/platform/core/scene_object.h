#pragma once
// An object of the scene: a name, a tag, an own active flag, its node and its components.
//
// Active in the scene means the own flag is set and every ancestor is active; it is cached and
// updated for the whole subtree whenever a flag or a parent changes. Objects are owned by their
// scene and never freed during play.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_node.h"

namespace larkspin {

class Scene;

// Which frame hooks a component class overrides, so that the scene calls only those.
struct ComponentHooks {
  bool update = false;
  bool fixedUpdate = false;
  bool animatorMove = false;

  template <class T>
  static constexpr ComponentHooks Of() {
    return {!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>};
  }
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_.assign(tag); }
  // Exact, case-sensitive.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool active);

  SceneNode& Node() { return node_; }
  const SceneNode& Node() const { return node_; }
  Scene& GetScene() const { return *scene_; }
  SceneObject* Parent() const;
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AddComponent(std::move(component), ComponentHooks::Of<T>());
    return added;
  }
  Component& AddComponent(std::unique_ptr<Component> component, ComponentHooks hooks);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Names from the top level down, joined by '/'.
  std::string Path() const;
  // A descendant by a relative path of names ("Arm/Hand"); none if absent.
  SceneObject* FindChild(std::string_view path) const;

 private:
  friend class Scene;
  friend class SceneNode;

  void OnParentChanged();

  Scene* scene_;  // changes only when the object moves to another scene
  std::string name_;
  std::string tag_ = "Untagged";
  std::size_t index_ = 0;  // creation order in the scene
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  SceneNode node_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInScene_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (SceneNode* child : node_.Children())
    if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->Parent())
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace larkspin
