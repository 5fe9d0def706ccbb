/*
 * Keeps an in-memory cash counter and a career bar, and runs bursts of pooled coins. AddCash
 * raises both the counter and the career count, then redraws the text and the bar; ChargeCash
 * touches the counter alone. OnStart fills the pool with inactive coins, and each burst is a
 * sequence that takes free coins one by one and makes them jump around a target. Bursts share the
 * pool, so one can run out because of another.
 */
#include "economy/resource_manager.h"

#include <algorithm>

#include "economy/saturating_sum.h"
#include "platform/scene_files/component_registry.h"
#include "platform/services/haptics_service.h"
#include "platform/ui/image.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/tweens.h"

namespace larkspin {

namespace {

const Vec3 kPooledCoinScale{5.0f};
const Vec3 kFlyingCoinScale{3.0f};
const Vec3 kCoinLift{1.0f, 1.0f, 1.0f};
const Vec3 kCoinTilt{20.0f, 40.0f, 0.0f};
constexpr float kScatter = 3.0f;
constexpr float kLowestHop = 2.0f;
constexpr float kHighestHop = 3.0f;
constexpr int kHops = 2;
constexpr float kJumpTime = 0.5f;
constexpr float kBetweenCoins = 0.1f;
constexpr float kSettleTime = 0.5f;

}  // namespace

ResourceManager* ResourceManager::_instance = nullptr;

ResourceManager::~ResourceManager() {
  if (_instance == this) _instance = nullptr;
}

void ResourceManager::Describe(FieldTable<ResourceManager>& table) {
  table.Field("startingCash", &ResourceManager::startingCash)
      .Field("CashCollected", &ResourceManager::CashCollected)
      .Field("CareerLevel", &ResourceManager::CareerLevel)
      .Field("cashText", &ResourceManager::cashText)
      .Field("CareerUIImage", &ResourceManager::CareerUIImage)
      .Field("CareerLevelText", &ResourceManager::CareerLevelText)
      .Field("coinTemplate", &ResourceManager::coinTemplate)
      .Field("initialPool", &ResourceManager::initialPool)
      .Field("NumberFormat", &ResourceManager::NumberFormat)
      .Field("OnResourceAdded", &ResourceManager::OnResourceAdded)
      .Field("coinimage", &ResourceManager::coinimage)
      .Field("infoPanel", &ResourceManager::infoPanel)
      .Field("outPuscale", &ResourceManager::outPuscale)
      .Field("CareerLimit", &ResourceManager::CareerLimit)
      // For buttons and events: no code of the shop calls these.
      .Operation("AddCash", &ResourceManager::AddCash)
      .Operation("ChargeCash", &ResourceManager::ChargeCash)
      .Operation("CareerLevelCheck", &ResourceManager::CareerLevelCheck)
      .Operation("CareerLevelUpdate", &ResourceManager::CareerLevelUpdate)
      .Operation("SpawnCoins", &ResourceManager::SpawnCoins);
}

void ResourceManager::OnCreate() {
  // The first component created keeps the pointer; later ones do not replace it.
  if (!_instance) _instance = this;
}

void ResourceManager::OnStart() {
  CareerLevelCheck(CareerLevelCash);
  UpdateText(startingCash);
  SpawnCoins(initialPool);
}

void ResourceManager::UpdateText(std::int32_t newValue) {
  if (cashText) cashText->SetText(format_.Format(newValue, NumberFormat));
}

void ResourceManager::AddCash(std::int32_t amount) {
  startingCash = SaturatingSum(startingCash, amount);
  CareerLevelCash = SaturatingSum(CareerLevelCash, amount);
  UpdateText(startingCash);
  CareerLevelCheck(CareerLevelCash);
  // Raised last, so listeners find the counter, the text and the bar already up to date.
  OnResourceAdded.Invoke();
}

void ResourceManager::ChargeCash(std::int32_t amount) {
  // Widened to 64 bits before the minus sign, since the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  startingCash = SaturatingSum(startingCash, -static_cast<std::int64_t>(amount));
  UpdateText(startingCash);
}

// A nearly full bar starts over: the career count restarts from the next AddCash, while this
// check still shows the value it was given.
void ResourceManager::CareerLevelCheck(std::int32_t cash) {
  // With a limit of 100 and 99 added, the bar stands at 0.99. Adding 5 more clears CareerLevelCash
  // here, but `cash` is a copy that still holds 104, so the fill computed below is 1.04. Without
  // an image the count is not cleared.
  if (CareerUIImage && CareerUIImage->FillAmount() > kCareerResetFill) {
    CareerUIImage->SetFillAmount(0.0f);
    CareerLevelCash = 0;
  }
  // The division needs no zero check because PositiveInt refuses a limit of 0 or less at load.
  CurretimageValue = static_cast<float>(cash) / static_cast<float>(CareerLimit.value);
  if (CareerUIImage) CareerUIImage->SetFillAmount(CurretimageValue);
}

void ResourceManager::SpawnCoins(std::int32_t /*amount*/) {
  if (!coinTemplate) return;
  // Each call appends another initialPool coins to those already there. A negative size is raised
  // to 0 first, as the cast would turn it into a huge unsigned number.
  coinStack.reserve(coinStack.size() + static_cast<std::size_t>(std::max(initialPool, 0)));
  for (std::int32_t i = 0; i < initialPool; ++i) {
    SceneObject& coin = Instantiate(*coinTemplate, nullptr);
    coin.Node().SetPositionAndRotation(Node().Position(), IdentityQuat());
    coin.SetActive(false);
    coinStack.push_back(&coin);
  }
}

SceneObject* ResourceManager::GetAvailableCoinFromPool() {
  for (SceneObject* coin : coinStack) {
    // Nothing marks the returned coin as taken: it counts as free until it is activated, so a
    // caller has to activate it before asking for another.
    if (coin->ActiveInScene()) continue;
    coin->Node().SetLocalScale(kPooledCoinScale);
    return coin;
  }
  return nullptr;
}

std::size_t ResourceManager::SequencesAtOnce() const {
  // A pool of 10 allows 11 sequences; a negative pool size still allows 1.
  return static_cast<std::size_t>(std::max(initialPool, 0)) + 1;
}

void ResourceManager::StartCoinEffect(SceneNode& targetTransform, std::int32_t count, std::int32_t /*earnings*/) {
  // The sequence keeps a pointer to the node and reads it again for each coin, so the node must
  // outlive the placing of the coins.
  StartSequence("ShowCoinEffect", ShowCoinEffect(&targetTransform, count));
}

// Only the number of coins placed matters once they are out, so the run counts them instead of
// listing them.
Sequence ResourceManager::ShowCoinEffect(SceneNode* targetTransform, std::int32_t count) {
  std::int32_t placed = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    SceneObject* coin = GetAvailableCoinFromPool();
    // An exhausted pool ends the burst at once: no settling, no haptics.
    if (!coin) co_return;
    const Vec3 target = targetTransform->Position();
    // Replaces the scale of 5 the pool has just set.
    coin->Node().SetLocalScale(kFlyingCoinScale);
    coin->Node().SetPosition(target + kCoinLift);
    coin->Node().SetLocalEulerAngles(kCoinTilt);
    coin->SetActive(true);
    Random& random = GetScene().GetRandom();
    const Vec3 r = random.InsideUnitSphere();
    const float height = random.Range(kLowestHop, kHighestHop);
    // The sphere point gives each axis -1 to 1, so x and z land between 2 below and 4 above the
    // target's. Its y is left out, which puts the landings level, 1 above the target.
    const Vec3 landing{target.x + kCoinLift.x + kScatter * r.x, target.y + kCoinLift.y,
                       target.z + kCoinLift.z + kScatter * r.z};
    Tweens::Of(GetScene()).JumpTo(coin->Node(), landing, height, kHops, kJumpTime);
    if (auto* volume = coin->GetComponent<TriggerVolume>()) volume->SetEnabled(true);
    ++placed;
    co_await Wait(kBetweenCoins);
  }
  // The last coin has 0.1 s from the loop and 0.5 s from here, enough for its 0.5 s jump to end
  // before the haptics. A count of 0 or less still waits here, then gives no impact.
  co_await Wait(kSettleTime);
  HapticsService& haptics = *GetScene().GetServices().haptics;
  for (std::int32_t i = 0; i < placed; ++i) {
    spdlog::debug("Coins {}", placed);
    haptics.Impact(HapticImpact::Light);
  }
  spdlog::debug("After Coins {}", placed);
}

}  // namespace larkspin
