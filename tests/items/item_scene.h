#pragma once
// Small scenes for the item tests: items with their kind, tag and volume, stacks configured
// before they come to life, and vector comparisons that print what they saw.

#include <gtest/gtest.h>

#include <cmath>

#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin::test {

// Exact in binary, so elapsed flight and call times add up without rounding.
inline constexpr float kFrame = 0.125f;

inline std::string_view TagOf(ItemType kind) {
  switch (kind) {
    case ItemType::Stone: return tags::Stone;
    case ItemType::Diamond: return tags::Diamond;
    case ItemType::Crown: return tags::Crown;
    case ItemType::Ring: return tags::Ring;
  }
  return {};
}

// Fills an item object: its own volume, then the collectable, which finds the volume and
// remembers the tag when it is created.
inline ItemCollectable& EquipItem(SceneObject& object, ItemType kind) {
  object.SetTag(TagOf(kind));
  object.AddComponent<TriggerVolume>();
  auto& item = object.AddComponent<ItemCollectable>();
  item.Item = kind;
  return item;
}

// A live item of `kind` at the top level of the scene.
inline ItemCollectable& MakeItem(Scene& scene, ItemType kind, Vec3 position = Vec3(0.0f)) {
  Scene::BuildScope build(scene);
  SceneObject& object = scene.CreateObject("Item");
  object.Node().SetLocalPosition(position);
  return EquipItem(object, kind);
}

// A stack whose designer fields `configure` sets before the stack is created.
template <class Configure>
ItemStackHolder& MakeStack(Scene& scene, Configure configure) {
  Scene::BuildScope build(scene);
  auto& stack = scene.CreateObject("Stack").AddComponent<ItemStackHolder>();
  configure(stack);
  return stack;
}

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  const Vec3 d = actual - expected;
  if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << '(' << actual.x << ", " << actual.y << ", " << actual.z
                                     << ") is not (" << expected.x << ", " << expected.y << ", "
                                     << expected.z << ')';
}

inline testing::AssertionResult Exactly(Vec3 actual, Vec3 expected) { return Near(actual, expected, 0.0f); }

}  // namespace larkspin::test
