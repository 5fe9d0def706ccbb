/*
 * Copies one template at start and lends the copies out by activity alone: no loan is recorded, so
 * switching a copy off returns it, and until a caller activates the one it got, the next call
 * finds the same one.
 */
#include "items/object_pool.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/instantiate.h"
#include "platform/scene_files/load_budget.h"
#include "platform/core/scene_object.h"

namespace larkspin {

ObjectPool* ObjectPool::Instance = nullptr;

ObjectPool::~ObjectPool() {
  // A newer pool may have taken over Instance in its OnCreate; that one must stay.
  if (Instance == this) Instance = nullptr;
}

void ObjectPool::Describe(FieldTable<ObjectPool>& table) {
  table.Field("DiamondToPool", &ObjectPool::DiamondToPool).Field("AmountToPool", &ObjectPool::AmountToPool, IntRange{0, kMaxPoolCopies});
}

void ObjectPool::OnCreate() { Instance = this; }

void ObjectPool::OnStart() {
  pooledDiamonds.clear();
  if (!DiamondToPool) return;
  for (std::int32_t i = 0; i < AmountToPool; ++i) {
    SceneObject& copy = Instantiate(*DiamondToPool, nullptr);
    copy.SetActive(false);
    pooledDiamonds.push_back(&copy);
  }
}

SceneObject* ObjectPool::GetPooledDiamond() const {
  // Clamped before the cast, as -1 would become a huge limit.
  const std::size_t limit = std::min(pooledDiamonds.size(), static_cast<std::size_t>(std::max(AmountToPool, 0)));
  for (std::size_t i = 0; i < limit; ++i) {
    SceneObject* diamond = pooledDiamonds[i];
    if (diamond && !diamond->ActiveInScene()) return diamond;
  }
  return nullptr;
}

}  // namespace larkspin
