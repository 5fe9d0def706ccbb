#pragma once
// A small shop for the production tests: a player with a stack on its back and a controller, and
// a pool holding a few copies of everything the machines, the trolley and the bin fetch. Tests
// add their machines in a build scope of their own, then step the scene at a fixed frame time
// with real trigger volumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "catalog/game_components.h"
#include "feedback/recorded_services.h"
#include "items/item_collectable.h"
#include "items/item_scene.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/triggers/character_mover.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "production/item_mover.h"
#include "ui/indicator_ui.h"

namespace larkspin::test {

// One fixed step per frame, so a volume touched in a frame is reported in that frame.
inline constexpr float kStep = Scene::kFixedStep;
// Products ride at this pace, in world units per second.
inline constexpr float kRideSpeed = 2.0f;
// Where the player waits when it is not at a machine.
inline const Vec3 kAside{-50.0f, 0.0f, 0.0f};

struct ProductionShop {
  RecordedServices recorded;
  Scene scene{1, &recorded.services};
  float frameTime = kStep;
  NamedPool* pool = nullptr;
  SceneObject* player = nullptr;
  PlayerActivities* activities = nullptr;
  ItemStackHolder* back = nullptr;
  CharacterMover* controller = nullptr;

  // Every name the shop fetches is in the pool with `copies` copies, except those `missing`.
  explicit ProductionShop(int copies = 4, std::initializer_list<std::string_view> missing = {}) {
    RegisterGameComponents();  // the pool copies its templates by their registered fields
    Scene::BuildScope build(scene);
    SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
    struct Kind {
      std::string_view name;
      std::string_view tag;
      bool item;
      ItemType kind;
    };
    const Kind kinds[] = {
        {"Stone1", tags::Stone, true, ItemType::Stone},
        {"1-DiamondS1", tags::Diamond, true, ItemType::Diamond},
        {"RingRed", tags::Ring, true, ItemType::Ring},
        {"CrownRed", tags::Crown, true, ItemType::Crown},
        {"1-DiamondS1-Fake", "Untagged", true, ItemType::Diamond},
        {"DiamondOld", "Untagged", true, ItemType::Diamond},
        {"1-DiamondS1-Fake2", "Untagged", true, ItemType::Diamond},
        {"CrownFake", "Untagged", true, ItemType::Crown},
        {"3D_Dead_02_Edited", "Untagged", false, ItemType::Stone},
        {"Sparks", "Untagged", false, ItemType::Stone},
        {"Laser", "Untagged", false, ItemType::Stone},
    };
    for (const Kind& kind : kinds) {
      if (std::find(missing.begin(), missing.end(), kind.name) != missing.end()) continue;
      SceneObject& prefab = scene.CreateObject(std::string(kind.name), &templates);
      if (kind.item) {
        EquipItem(prefab, kind.kind).Object().SetTag(kind.tag);
        prefab.AddComponent<ItemMover>().speed = kRideSpeed;
      }
      pool->templates.push_back({std::string(kind.name), &prefab, copies, false});
    }

    player = &scene.CreateObject("Player");
    player->SetTag(tags::Player);
    player->Node().SetLocalPosition(kAside);
    player->AddComponent<TriggerVolume>();
    controller = &player->AddComponent<CharacterMover>();
    activities = &player->AddComponent<PlayerActivities>();
    SceneObject& pile = scene.CreateObject("Back", player);
    pile.Node().SetLocalPosition({0, 1, 0});
    back = &pile.AddComponent<ItemStackHolder>();
    back->maxStackSize = 20;
  }

  // Puts `count` new items of `kind` on the player's back, resting there as after a pick-up.
  std::vector<ItemCollectable*> Carry(ItemType kind, int count) {
    std::vector<ItemCollectable*> items;
    for (int i = 0; i < count; ++i) items.push_back(&Rest(MakeItem(scene, kind, player->Node().Position())));
    return items;
  }
  // The same with copies fetched from the pool.
  std::vector<ItemCollectable*> CarryFromPool(std::string_view name, int count) {
    std::vector<ItemCollectable*> items;
    for (int i = 0; i < count; ++i) {
      SceneObject* copy = pool->Get(name);
      EXPECT_NE(copy, nullptr) << name;
      copy->Node().SetPosition(player->Node().Position());
      copy->SetActive(true);
      items.push_back(&Rest(*copy->GetComponent<ItemCollectable>()));
    }
    return items;
  }

  // Puts the player where `zone` is and steps the frame in which its volume is reported; answers
  // that frame's time.
  float WalkInto(const SceneObject& zone) {
    player->Node().SetPosition(zone.Node().Position());
    scene.Step(frameTime);
    return scene.Time();
  }
  void WalkAway() { player->Node().SetPosition(kAside); }

  void RunFor(float seconds) { RunUntil(scene.Time() + seconds); }
  void RunUntil(float time) {
    while (scene.Time() + 1e-4f < time) scene.Step(frameTime);
  }
  template <class V>
  struct Change {
    float time;  // counted from the `from` of the call
    V value;
  };
  // Steps until `time` and answers the frames in which `value()` changed, with the new value.
  template <class Value>
  auto Changes(float from, float time, Value value) {
    using V = decltype(value());
    std::vector<Change<V>> changes;
    V last = value();
    while (scene.Time() + 1e-4f < time) {
      scene.Step(frameTime);
      V now = value();
      if (now != last) changes.push_back({scene.Time() - from, now});
      last = now;
    }
    return changes;
  }
  template <class Value>
  std::vector<float> ChangeTimes(float from, float time, Value value) {
    std::vector<float> times;
    for (const auto& change : Changes(from, time, value)) times.push_back(change.time);
    return times;
  }

  int InUse(std::string_view name) const { return pool->InUseCount(name); }

 private:
  ItemCollectable& Rest(ItemCollectable& item) {
    back->AddItem(&item.Node());
    item.EnableCollider(false);
    return item;
  }
};

// A stack at `at` with room for `room`, and a max marker beside it when `marked`.
inline ItemStackHolder& AddStack(Scene& scene, std::string name, Vec3 at, int room, bool marked = false) {
  SceneObject& object = scene.CreateObject(name);
  object.Node().SetLocalPosition(at);
  auto& stack = object.AddComponent<ItemStackHolder>();
  stack.maxStackSize = room;
  if (marked) {
    SceneObject& marker = scene.CreateObject(name + " marker");
    marker.AddComponent<IndicatorUI>();
    stack.indicatorUI = &marker;
  }
  return stack;
}

inline bool MarkerShows(const ItemStackHolder& stack) {
  return stack.indicatorUI->GetComponent<IndicatorUI>()->IsVisible();
}

// An object at `at` with a box volume of edge `size`.
inline SceneObject& AddZone(Scene& scene, std::string name, Vec3 at, float size) {
  SceneObject& object = scene.CreateObject(std::move(name));
  object.Node().SetLocalPosition(at);
  object.AddComponent<TriggerVolume>().size = Vec3(size);
  return object;
}

inline void ExpectTimes(const std::vector<float>& actual, std::initializer_list<float> expected,
                        float tolerance = 1e-3f) {
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
  std::size_t i = 0;
  for (const float time : expected) {
    EXPECT_NEAR(actual[i], time, tolerance) << "change " << i << " of " << testing::PrintToString(actual);
    ++i;
  }
}

}  // namespace larkspin::test
