#include "production/converter.h"

#include <algorithm>
#include <charconv>

#include "feedback/lean_animation_script.h"
#include "items/game_globals.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"

namespace larkspin {

namespace {

// What the machines fetch from the pool.
constexpr std::string_view kRoughDiamond = "1-DiamondS1-Fake";
constexpr std::string_view kCutterDiamond = "DiamondOld";
constexpr std::string_view kPressedDiamond = "1-DiamondS1";
constexpr std::string_view kRing = "RingRed";
constexpr std::string_view kCrownDiamond = "1-DiamondS1-Fake2";
constexpr std::string_view kCrownDecoy = "CrownFake";
constexpr std::string_view kCrown = "CrownRed";
constexpr std::string_view kImpact = "3D_Dead_02_Edited";
constexpr std::string_view kSparks = "Sparks";
constexpr std::string_view kLaser = "Laser";

// The press's cutter.
constexpr std::size_t kCutter = 2;
constexpr std::size_t kPressParts = 3;
// How long an effect shows before it goes back.
constexpr float kEffectTime = 2.0f;
// The rough diamond's ride from the press to the cutter.
constexpr float kRoughRide = 1.5f;
// The cut diamond rides on this long before the laser fires.
constexpr float kBeforeLaser = 0.4f;
// The finished diamond waits under the laser before it rides off, and rides this long before
// the press is done with it.
constexpr float kUnderLaser = 1.0f;
constexpr float kFinishedRide = 2.0f;
// How often an idle ring or crown machine looks for a counted diamond, and its rest after a product.
constexpr float kIdleCheck = 0.5f;
constexpr float kAfterProduct = 0.5f;

const Vec3 kFlat{0.0f};
const Vec3 kRingAngles{0.0f, 90.0f, 0.0f};
const Vec3 kCrownAngles{0.0f, -90.0f, 0.0f};
// The counter's limit when no station bounds the machine.
constexpr std::int32_t kLimitWithoutStation = 5;

Vec3 Where(const SceneObject* node) { return node ? node->Node().Position() : Vec3(0.0f); }

void SendBack(SceneObject* object) {
  NamedPool* pool = NamedPool::Instance();
  if (object && pool) pool->Return(*object);
}

// Lays the item flat under the output point and sets it riding along the point's forward.
void Ride(SceneObject* item) {
  if (!item) return;
  item->Node().SetLocalEulerAngles(kFlat);
  if (auto* mover = item->GetComponent<ItemMover>()) mover->CallEventMovingInForwardDir();
}

}  // namespace

void Converter::Describe(FieldTable<Converter>& table) {
  table.Field("machineActivity", &Converter::machineActivity)
      .Field("leanAnimation", &Converter::leanAnimation)
      .Field("itemText", &Converter::itemText)
      .Field("jewelType", &Converter::jewelType)
      .Field("target", &Converter::target)
      .Field("target2", &Converter::target2)
      .Field("target3", &Converter::target3)
      .Field("laserPos", &Converter::laserPos);
}

// A station lets no more items into its machine than its output has room for.
std::size_t Converter::SequencesAtOnce() const {
  constexpr std::size_t kPerItem = 5;  // the conversion and its effects shown on the way
  const ItemStackHolder* output = machineActivity ? machineActivity->outPutStack : nullptr;
  const auto items = static_cast<std::size_t>(output ? std::max(output->maxStackSize, 1) : 1);
  return 1 + kPerItem * items;
}

void Converter::OnCreate() {
  // Every item and decoy it fetches hangs under the output point until it moves on: no more at
  // once than its sequences, one or two for each item inside the machine.
  if (target) target->Node().ReserveChildren(static_cast<int>(SequencesAtOnce()));
  if (jewelType == ItemType::Diamond && leanAnimation.size() < kPressParts)
    spdlog::warn("converter '{}': leanAnimation has {} parts; expected at least 3 for a press", Object().Path(),
                 leanAnimation.size());
  if (jewelType == ItemType::Crown && leanAnimation.empty())
    spdlog::warn("converter '{}': leanAnimation is empty; expected at least 1 part for a crown machine",
                 Object().Path());
}

void Converter::OnEnable() {
  if (jewelType == ItemType::Crown) {
    UpdateText();
    StartSequence("CrownMachineActivity", CrownMachineActivity());
  } else if (jewelType == ItemType::Ring) {
    UpdateText();
    StartSequence("ConvertToRing", ConvertToRing());
  }
}

// Each item gets its own sequence, so several may run at once.
void Converter::OnTriggerEnter(TriggerVolume& other) {
  SceneObject& item = other.Object();
  if (!item.CompareTag(tags::StoneUpdate)) return;
  switch (jewelType) {
    case ItemType::Diamond: StartSequence("ConvertToDiamond", ConvertToDiamond(&item)); break;
    case ItemType::Crown:
    case ItemType::Ring: StartSequence("DiamondToJewel", DiamondToJewel(&item)); break;
    case ItemType::Stone: break;
  }
}

LeanAnimationScript* Converter::Part(std::size_t index) const {
  return index < leanAnimation.size() ? leanAnimation[index] : nullptr;
}

void Converter::MoveParts(std::size_t first, std::size_t end, bool out) {
  for (std::size_t i = first; i < end; ++i) {
    LeanAnimationScript* part = Part(i);
    if (!part) continue;
    if (out)
      part->MoveToTagetPos();
    else
      part->MoveToOrignalPos();
  }
}

float Converter::OutDelay(std::size_t index) const {
  const LeanAnimationScript* part = Part(index);
  return part ? part->GetDelayEaseMoveOut() : 0.0f;
}

float Converter::BackDelay(std::size_t index) const {
  const LeanAnimationScript* part = Part(index);
  return part ? part->GetDelayEaseMoveIn() : 0.0f;
}

float Converter::MoveTime(std::size_t index) const {
  const LeanAnimationScript* part = Part(index);
  return part ? part->moveTime : 0.0f;
}

SceneObject* Converter::GetItemFromPool(std::string_view poolItemName, Vec3 position, Vec3 localEulerAngles) {
  NamedPool* pool = NamedPool::Instance();
  SceneObject* item = pool ? pool->Get(poolItemName) : nullptr;
  if (!item) {
    spdlog::warn("converter '{}': the pool has no free '{}'; that stage is skipped", Object().Path(), poolItemName);
    return nullptr;
  }
  item->Node().SetPosition(position);
  item->Node().SetLocalEulerAngles(localEulerAngles);
  item->SetActive(true);
  // Off only once active: a copy is created on its first activation, which switches its volume on.
  if (auto* collectable = item->GetComponent<ItemCollectable>()) collectable->EnableCollider(false);
  item->SetParent(target, true);
  return item;
}

void Converter::ProductMissing() {
  if (machineActivity) machineActivity->OnItemRemoveMachine();
}

void Converter::UpdateText() {
  if (!itemText) return;
  const ItemStackHolder* output = machineActivity ? machineActivity->outPutStack : nullptr;
  const std::int32_t limit = output ? output->GetmaxStackSizes() : kLimitWithoutStation;
  char text[32];
  char* end = std::to_chars(text, text + 12, itemInMachine).ptr;
  *end++ = '/';
  end = std::to_chars(end, text + sizeof text, limit).ptr;
  itemText->SetText({text, static_cast<std::size_t>(end - text)});
}

Sequence Converter::FakeEffect(float startDelay, std::string_view effectName, SceneObject* node, bool isLaser) {
  co_await Wait(startDelay);
  NamedPool* pool = NamedPool::Instance();
  SceneObject* effect = pool ? pool->Get(effectName) : nullptr;
  if (!effect) {
    spdlog::warn("converter '{}': the pool has no free '{}'; the effect is skipped", Object().Path(), effectName);
    co_return;
  }
  // Read now: a consumed diamond's sparks show where it was sent back.
  effect->Node().SetPosition(Where(node));
  if (isLaser && node) effect->Node().SetRotation(node->Node().Rotation());
  effect->SetActive(true);
  co_await Wait(kEffectTime);
  SendBack(effect);
}

// With default parts: pressed at 1 s, the rough diamond rides off at 2 s and reaches the cutter
// at 3.5 s, the gate reopens at 4.5 s, the finished diamond appears under the laser at 5.9 s
// and rides off at 6.9 s; the sequence ends at 8.9 s.
Sequence Converter::ConvertToDiamond(SceneObject* stone) {
  const std::size_t pressEnd = leanAnimation.empty() ? 0 : leanAnimation.size() - 1;
  if (auto* mover = stone->GetComponent<ItemMover>()) mover->StopMoving();
  StartSequence("FakeEffect", FakeEffect(MoveTime(0), kImpact, target, false));
  MoveParts(0, pressEnd, true);
  co_await Wait(OutDelay(0));

  SendBack(stone);
  SceneObject* rough = GetItemFromPool(kRoughDiamond, Where(target), kFlat);
  MoveParts(0, pressEnd, false);
  co_await Wait(BackDelay(0));

  Ride(rough);
  co_await Wait(kRoughRide);

  StartSequence("FakeEffect", FakeEffect(MoveTime(kCutter), kSparks, target2, false));
  SendBack(rough);
  SceneObject* cut = GetItemFromPool(kCutterDiamond, Where(target2), kFlat);
  MoveParts(kCutter, kCutter + 1, true);
  co_await Wait(OutDelay(kCutter));

  // The next stone may come in while this one is still being finished.
  if (machineActivity) machineActivity->CanSendItem(true);
  Ride(cut);
  MoveParts(kCutter, kCutter + 1, false);
  co_await Wait(BackDelay(kCutter));
  co_await Wait(kBeforeLaser);

  StartSequence("FakeEffect", FakeEffect(0.0f, kLaser, laserPos, true));
  SendBack(cut);
  SceneObject* diamond = GetItemFromPool(kPressedDiamond, Where(target3), kFlat);
  if (!diamond) ProductMissing();
  co_await Wait(kUnderLaser);

  Ride(diamond);
  co_await Wait(kFinishedRide);
}

Sequence Converter::DiamondToJewel(SceneObject* diamond) {
  // The diamond goes back where it is, so its sparks show there a moment later.
  StartSequence("FakeEffect", FakeEffect(GameGlobals::waitInItem, kSparks, diamond, false));
  SendBack(diamond);
  ++itemInMachine;
  UpdateText();
  co_await Wait(GameGlobals::waitInItem);
  if (machineActivity) machineActivity->CanSendItem(true);
  co_await Wait(GameGlobals::waitInItem);
}

// A ring comes out 2 s to 2.5 s after the first counted diamond, then one every 2.5 s.
Sequence Converter::ConvertToRing() {
  for (;;) {
    if (itemInMachine < 1) {
      co_await Wait(kIdleCheck);
      continue;
    }
    co_await Wait(GameGlobals::ringConversionDelay);
    if (SceneObject* ring = GetItemFromPool(kRing, Where(target), kRingAngles)) {
      ring->SetParent(nullptr, true);
      if (auto* mover = ring->GetComponent<ItemMover>()) mover->CallEventMovingInForwardDir();
    } else {
      ProductMissing();
    }
    itemInMachine = std::max(itemInMachine - 1, 0);
    UpdateText();
    co_await Wait(kAfterProduct);
  }
}

// With default parts one crown takes 5 s: 2.5 s of work, the parts out and back, a rest. The
// crown does not ride: its volume comes on once the parts are home, and the catcher around the
// output point takes it.
Sequence Converter::CrownMachineActivity() {
  for (;;) {
    if (itemInMachine < 1) {
      co_await Wait(kIdleCheck);
      continue;
    }
    co_await Wait(GameGlobals::crownConversionDelay);
    SceneObject* diamondDecoy = GetItemFromPool(kCrownDiamond, Where(target), kFlat);
    SceneObject* crownDecoy = GetItemFromPool(kCrownDecoy, Where(target), kCrownAngles);
    MoveParts(0, leanAnimation.size(), true);
    co_await Wait(OutDelay(0));

    SendBack(diamondDecoy);
    SendBack(crownDecoy);
    SceneObject* crown = GetItemFromPool(kCrown, Where(target), kCrownAngles);
    if (!crown) ProductMissing();
    MoveParts(0, leanAnimation.size(), false);
    co_await Wait(BackDelay(0));

    if (ItemCollectable* collectable = crown ? crown->GetComponent<ItemCollectable>() : nullptr)
      collectable->EnableCollider(true);
    itemInMachine = std::max(itemInMachine - 1, 0);
    UpdateText();
    co_await Wait(kAfterProduct);
  }
}

}  // namespace larkspin
