/*
 * Puts the object side of the scene on top of SceneNode, which holds the parent and child links,
 * by converting between nodes and objects. A change of the own flag or a new component is stored
 * first and then reported to the scene. Paths are built by walking up and resolved by walking
 * down.
 */
#include "platform/core/scene_object.h"

#include "platform/core/scene.h"

namespace larkspin {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), node_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->OnActivationChanged(*this);
}

SceneObject* SceneObject::Parent() const {
  SceneNode* parent = node_.Parent();
  return parent ? &parent->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  node_.SetParent(parent ? &parent->Node() : nullptr, keepWorldPlacement);
}

void SceneObject::OnParentChanged() { scene_->OnActivationChanged(*this); }

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, ComponentHooks hooks) {
  // Taken before the move empties the pointer; the component itself stays in place when the vector
  // grows.
  Component& added = *component;
  added.object_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(added, hooks);
  return added;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = Parent(); o; o = o->Parent()) path = o->name_ + "/" + path;
  return path;
}

// For "Arm/Hand" the first pass matches Arm and leaves "Hand"; the second finds no slash and
// empties the path. An empty path gives this object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    // Of children sharing a name the first in child order wins, and the others are not tried
    // later.
    for (SceneNode* child : current->node_.Children())
      if (child->Object().name_ == part) {
        next = &child->Object();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

}  // namespace larkspin
