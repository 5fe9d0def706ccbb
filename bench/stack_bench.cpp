// Items passed back and forth between a grid shelf and a carried pile of mixed kinds, ten
// thousand at a time, flying into their slots while the scene steps.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "heap_allocations.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

constexpr int kItems = 10000;
constexpr int kRows = 100;
constexpr int kMovesPerFrame = 100;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr std::array<ItemType, 4> kKinds = {ItemType::Stone, ItemType::Diamond, ItemType::Crown, ItemType::Ring};

ValueCurve Toss() {
  ValueCurve curve;
  curve.AddKey({0.0f, 0.0f});
  curve.AddKey({0.5f, 1.0f});
  curve.AddKey({1.0f, 0.0f});
  return curve;
}

class Workshop {
 public:
  Workshop() {
    {
      Scene::BuildScope build(scene_);
      shelf_ = &scene_.CreateObject("Shelf").AddComponent<ItemStackHolder>();
      shelf_->useGrid = true;
      for (int row = 0; row < kRows; ++row)
        shelf_->offsetGrid.push_back({false, {0.0f, 0.0f, 0.3f * static_cast<float>(row)}, kItems / kRows, {0.3f, 0.0f, 0.0f}});
      SceneObject& player = scene_.CreateObject("Player");
      player.Node().SetLocalPosition({4.0f, 0.0f, -3.0f});
      pile_ = &player.AddComponent<ItemStackHolder>();
      pile_->ifCharacter = true;
      pile_->diamondOffset = {0.0f, 0.6f, 0.0f};
      pile_->ringOffset = {0.0f, 0.3f, 0.0f};
      pile_->crownOffset = {0.0f, 0.9f, 0.0f};
      for (ItemStackHolder* stack : {shelf_, pile_}) stack->lerpCurve = Toss();
    }
    for (int i = 0; i < kItems; ++i) shelf_->AddNewItem(&MakeItem(kKinds[static_cast<std::size_t>(i) % kKinds.size()]));
    Settle();
  }

  // Every item from `from` to `to`: from the top, or by kind in turn.
  void MoveAll(ItemStackHolder& from, ItemStackHolder& to, bool byKind) {
    for (int i = 0; i < kItems; ++i) {
      SceneNode* item = byKind ? from.GetRemoveItem(kKinds[static_cast<std::size_t>(i) % kKinds.size()])
                               : from.GetRemoveItem();
      to.AddNewItem(item);
      if (i % kMovesPerFrame == kMovesPerFrame - 1) scene_.Step(kFrameTime);
    }
  }
  // Lets the last flights land.
  void Settle() {
    for (int i = 0; i < 10; ++i) scene_.Step(kFrameTime);
  }

  ItemStackHolder& Shelf() { return *shelf_; }
  ItemStackHolder& Pile() { return *pile_; }

 private:
  SceneNode& MakeItem(ItemType kind) {
    Scene::BuildScope build(scene_);
    SceneObject& object = scene_.CreateObject("Item");
    object.AddComponent<TriggerVolume>();
    object.AddComponent<ItemCollectable>().Item = kind;
    return object.Node();
  }

  Scene scene_;
  ItemStackHolder* shelf_ = nullptr;
  ItemStackHolder* pile_ = nullptr;
};

void Report(benchmark::State& state, std::int64_t operations, std::size_t allocations) {
  state.counters["time_per_op"] =
      benchmark::Counter(static_cast<double>(operations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(operations);
}

// One round: every item to the pile and back again; each move is a removal and an add.
void RunRounds(benchmark::State& state, bool byKind) {
  Workshop shop;
  auto round = [&] {
    shop.MoveAll(shop.Shelf(), shop.Pile(), byKind);
    shop.MoveAll(shop.Pile(), shop.Shelf(), byKind);
    shop.Settle();
  };
  round();  // stacks, schedulers and curves reach their working sizes

  const std::size_t before = heap::HeapAllocations();
  std::int64_t operations = 0;
  for (auto _ : state) {
    round();
    operations += 2 * kItems;
  }
  Report(state, operations, heap::HeapAllocations() - before);
}

void BM_StackMoveTop(benchmark::State& state) { RunRounds(state, false); }
void BM_StackMoveByKind(benchmark::State& state) { RunRounds(state, true); }

BENCHMARK(BM_StackMoveTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackMoveByKind)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace larkspin
