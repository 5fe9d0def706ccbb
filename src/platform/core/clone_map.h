#pragma once
// The correspondence between an object subtree and its copy, used while copying designer fields:
// a reference into the original subtree becomes a reference into the copy, a reference to
// anything outside stays as it is.

#include <unordered_map>

namespace larkspin {

class Component;
class SceneObject;

class CloneMap {
 public:
  void Add(const SceneObject& original, SceneObject& copy) { objects_[&original] = &copy; }
  void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

  SceneObject* Map(SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? original : it->second;
  }
  template <class T>
  T* MapComponent(T* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace larkspin
