/*
 * Copies an object subtree in two walks inside one build scope. The first creates objects and
 * components and records each original with its copy in a CloneMap; the second copies the fields
 * once the map is complete, so that a reference can point to a part that comes later in the tree.
 * The scope holds back the lifecycle hooks until both walks are done, so components are created
 * with their fields in place.
 */
#include "platform/core/instantiate.h"

#include <cassert>

#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace larkspin {

namespace {

SceneObject& CopyStructure(const SceneObject& original, SceneObject* parent, CloneMap& map) {
  Scene& scene = original.GetScene();
  SceneObject& copy = scene.CreateObject(original.Name(), parent);
  copy.SetTag(original.Tag());
  copy.SetActive(original.ActiveSelf());
  const SceneNode& from = original.Node();
  copy.Node().SetLocalPosition(from.LocalPosition());
  copy.Node().SetLocalRotation(from.LocalRotation());
  copy.Node().SetLocalScale(from.LocalScale());
  map.Add(original, copy);
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& component : original.Components()) {
    // typeid of the dereferenced component gives its most derived type, not Component.
    const ComponentType* type = registry.FindByType(typeid(*component));
    assert(type && "copying a component type that was never registered");
    if (!type) {
      spdlog::error("copy of '{}' skips an unregistered component", original.Path());
      continue;
    }
    Component& added = copy.AddComponent(type->create(), type->hooks);
    added.SetEnabled(component->Enabled());
    map.Add(*component, added);
  }
  for (const SceneNode* child : from.Children()) CopyStructure(child->Object(), &copy, map);
  return copy;
}

void CopyFields(const SceneObject& original, const CloneMap& map) {
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& component : original.Components()) {
    const ComponentType* type = registry.FindByType(typeid(*component));
    // CopyStructure made no copy of an unregistered component, so the map has none to dereference.
    if (!type) continue;
    Component& target = *map.MapComponent(component.get());
    for (const FieldInfo& field : type->fields)
      field.copy(type->self(target), type->constSelf(*component), map);
  }
  for (const SceneNode* child : original.Node().Children()) CopyFields(child->Object(), map);
}

SceneObject& Copy(const SceneObject& original, SceneObject* parent, bool inactive) {
  Scene& scene = original.GetScene();
  Scene::BuildScope building(scene);
  CloneMap map;
  SceneObject& copy = CopyStructure(original, parent, map);
  CopyFields(original, map);
  // Must happen before the scope closes on return: the build then ends with the root inactive and
  // no OnCreate runs in the copy.
  if (inactive) copy.SetActive(false);
  return copy;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  return Copy(original, parent, false);
}

SceneObject& InstantiateInactive(const SceneObject& original, SceneObject* parent) {
  return Copy(original, parent, true);
}

}  // namespace larkspin
