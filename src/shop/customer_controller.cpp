/*
 * Runs one visit of a pooled customer, from the start of its walk to its return to the pool.
 * Jewels come in through AddItemToStack; PayFor then books a slot in payments_, and a PayCash
 * sequence lays the notes while the customer may already be walking. A booked payment ends in
 * EndPayment, which reports it and frees the slot. At the exit OnTriggerEnter settles open slots
 * before EndingBehaviour switches the object off, because OnDisable ends whatever is still open as
 * incomplete. Objects are reused, so OnEnable has to clear what the last visit left.
 */
#include "shop/customer_controller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "items/item_collectable.h"
#include "items/item_manager.h"
#include "items/item_stack_holder.h"
#include "items/kind_field.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/ui/image.h"
#include "platform/core/log.h"
#include "platform/core/named_pool.h"
#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/sequences/waypoint_path.h"
#include "player/player_animator.h"
#include "shop/demand_display.h"
#include "shop/demand_manager.h"

namespace larkspin {

namespace {

constexpr std::string_view kMoney = "Money";
constexpr std::string_view kDollarbillBlast = "DollarbillBlast";

// Looks the kind up in the enum's name table; a kind without an entry gives an empty text, which
// SetDemand then shows as the name.
std::string_view KindName(ItemType kind) {
  for (const auto& entry : EnumNames<ItemType>::Entries())
    if (entry.value == kind) return entry.name;
  return {};
}

// Moves the panel by a relative step, so a rise is undone only by an equal negative one; see
// AddOffset and ResetCanvasPos.
void RaiseBy(SceneObject* panel, float height) {
  if (!panel) return;
  SceneNode& node = panel->Node();
  node.SetPosition(node.Position() + Vec3(0.0f, height, 0.0f));
}

}  // namespace

void CustomerController::Describe(FieldTable<CustomerController>& table) {
  table.Field("finishedPurchasing", &CustomerController::finishedPurchasing)
      .Field("customerType", &CustomerController::customerType)
      .Field("demand", &CustomerController::demand)
      .Field("endingPath", &CustomerController::endingPath)
      .Field("itemStack", &CustomerController::itemStack)
      .Field("quantity", &CustomerController::quantity)
      .Field("Name", &CustomerController::Name)
      .Field("demandImg", &CustomerController::demandImg)
      .Field("CustomerAnimator", &CustomerController::CustomerAnimator)
      .Field("cashAmount", &CustomerController::cashAmount)
      .Field("delay", &CustomerController::delay)
      .Field("delayMoney", &CustomerController::delayMoney)
      .Field("limit", &CustomerController::limit)
      .Field("customerChecker", &CustomerController::customerChecker)
      .Field("demandDisplay", &CustomerController::demandDisplay)
      .Field("transformation", &CustomerController::transformation)
      .Field("offset", &CustomerController::offset)
      .Operation("MoveCustomer", &CustomerController::MoveCustomer)
      .Operation("StopCustomer", &CustomerController::StopCustomer)
      .Operation("MoveAgain", &CustomerController::MoveAgain)
      .Operation("DemandFulfilledNow", &CustomerController::DemandFulfilledNow)
      .Operation("SetDemand", &CustomerController::SetDemand)
      .Operation("DisplayRequirement", &CustomerController::DisplayRequirement)
      .Operation("SetAnimHoldObject", &CustomerController::SetAnimHoldObject);
}

void CustomerController::OnCreate() {
  controller = Object().GetComponent<PathFollower>();
  collider = Object().GetComponent<TriggerVolume>();
  totalDemand = 0;
  tempDemand = 0;
}

void CustomerController::OnEnable() {
  isFirstTime = true;
  demandCount = 0;
  Object().SetTag(tags::Customer);
  finishedPurchasing = false;
  floorPlace_.reset();
  heldBy_ = nullptr;
  // Cleared here and not in OnDisable, whose reports of cut payments still need the number of the
  // visit that is ending.
  visitId_ = 0;
  // The pool may hand this customer out again before its last visit's send-back is due.
  CancelInvoke("Deactivate");
}

// Switching off ends a payment in the middle, and its sequence with it; the effect it fetched
// would otherwise stay on for good, a copy the pool could never hand out again. Switched off it
// is free again; it is not moved, since this may run while the pool itself is being switched
// off, walking its children.
//
// Leaving the floor in any other way than through the exit cuts what is still owed; the floor
// place goes back here unless a payment gave it back already.
void CustomerController::OnDisable() {
  if (SceneObject* blast = std::exchange(blast_, nullptr)) blast->SetActive(false);
  LeaveActiveCustomers();
  // EndPayment with false only reports and frees the slot; it returns before the floor place,
  // which is why that is given back separately below.
  for (Payment& payment : payments_)
    if (payment.stack) EndPayment(payment, false);
  heldBy_ = nullptr;
  GiveBackFloorPlace();
}

void CustomerController::OnTriggerEnter(TriggerVolume& other) {
  // EndingBehaviour sets isFirstTime again, so a second touch of the exit in the same visit ends
  // here and the customer is not counted out twice.
  if (!other.Object().CompareTag(tags::EndCube) || isFirstTime) return;
  // The walk out can be shorter than a payment: what is still owed is laid at once.
  for (Payment& payment : payments_) {
    if (!payment.stack) continue;
    // LayAllOwed must come first: EndPayment wipes the slot, and with it the number of notes still
    // owed.
    LayAllOwed(payment);
    EndPayment(payment, true);
  }
  if (DemandManager::instance) DemandManager::instance->totalCustomerCount -= 1;
  if (EventReporter* events = GetScene().GetServices().events) {
    // The load is counted now because EndingBehaviour empties the stack; ResetCanvasPos below
    // depends on the same count and must also run before it.
    const std::int32_t carried = itemStack ? itemStack->GetTotalCollectedItems() : 0;
    events->Report("customer_left", {{"customer", visitId_}, {"jewels", carried}});
  }
  ResetCanvasPos();
  EndingBehaviour();
}

void CustomerController::MoveCustomer() {
  if (DemandManager* spawner = DemandManager::instance) {
    auto& active = spawner->activeCustomers;
    // The search keeps the list free of duplicates when MoveCustomer is called again for a
    // customer already on the floor.
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
  }
  // The queueing volume in front of the customer is switched on only after kCheckerDelay, 2
  // seconds into the walk.
  Invoke("ColliderEnabled", kCheckerDelay, [this] { ColliderEnabled(); });
  SetAnimHoldObject(false);
  totalDemand = 0;
  SetDemand(0);
  if (controller) controller->SetPath(CustomerPath);
  SetPose(&PlayerAnimator::SetToWalk);
}

// The pause has no time limit: the path stays stopped until MoveAgain resumes it.
void CustomerController::StopCustomer() {
  SetPose(&PlayerAnimator::SetToIdle);
  if (controller) controller->Pause(PathFollower::kUntilResumed);
}

void CustomerController::MoveAgain() {
  SetPose(&PlayerAnimator::SetToWalk);
  if (controller) controller->Resume();
}

void CustomerController::HoldAtTable(const JewelryContainer& table) {
  heldBy_ = &table;
  StopCustomer();
}

void CustomerController::LetGoFromTable() {
  // Cleared before walking on, so that CustomerChecker may move this customer up in a queue again
  // and ClearCountAfterFirstDemand may reset the count.
  heldBy_ = nullptr;
  MoveAgain();
}

std::int32_t CustomerController::DemandsInPlay() const {
  const auto length = static_cast<std::int32_t>(demand.size());
  return firstDemandOnly_ ? std::min(length, 1) : length;
}

bool CustomerController::DoneShopping() const {
  // The check for zero matters: all_of is true for an empty range, so a customer without demands
  // would otherwise pass for one that has bought everything.
  const auto inPlay = static_cast<std::size_t>(DemandsInPlay());
  return inPlay > 0 && std::all_of(demand.begin(), demand.begin() + static_cast<std::ptrdiff_t>(inPlay),
                                   [](const Demand& wanted) { return wanted.demandFulfilled; });
}

// With two demands in play, index 2 gives 1 and index -1 gives 0. With none the result is still 0,
// which is no valid index, so callers test for an empty demand list before using it.
std::int32_t CustomerController::ClampDemand(std::int32_t index) const {
  return std::clamp(index, 0, std::max(DemandsInPlay() - 1, 0));
}

std::int32_t CustomerController::GetRequirement() {
  if (demand.empty()) return 0;
  totalDemand = ClampDemand(totalDemand);
  return demand[static_cast<std::size_t>(totalDemand)].ItemQuantity;
}

// Returns a copy, so changing the result does not touch the customer's list; a demand is marked as
// handed over through DemandFulfilledNow.
Demand CustomerController::GetCurrentDemand() {
  if (demand.empty()) return {};
  totalDemand = ClampDemand(totalDemand);
  return demand[static_cast<std::size_t>(totalDemand)];
}

ItemType CustomerController::GetRuqirementName() {
  if (demand.empty()) return Demand{}.ItemName;
  totalDemand = ClampDemand(totalDemand);
  return demand[static_cast<std::size_t>(totalDemand)].ItemName;
}

std::int32_t CustomerController::GetCashAmount() {
  if (demand.empty()) return 0;
  totalDemand = ClampDemand(totalDemand);
  const Demand& current = demand[static_cast<std::size_t>(totalDemand)];
  // The number of notes for the whole demand: a pack value of 2 and a quantity of 3 make 6.
  return ItemManager::GetCashPackValue(current.ItemName) * current.ItemQuantity;
}

void CustomerController::DemandFulfilledNow(std::int32_t index) {
  if (demand.empty()) return;
  // An index past the demands in play marks the last of them: with only the first in play, index 1
  // marks entry 0.
  demand[static_cast<std::size_t>(ClampDemand(index))].demandFulfilled = true;
}

// Only redraws the panel: unlike the getters it leaves totalDemand alone. With 2 jewels received
// of 3 wanted, the label reads "2/3".
void CustomerController::SetDemand(std::int32_t index) {
  if (demand.empty()) return;
  const Demand& shown = demand[static_cast<std::size_t>(ClampDemand(index))];
  if (quantity) {
    // Two 32-bit integers of at most 11 characters each and the slash need 23, so the buffer
    // cannot run short.
    std::array<char, 32> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), demandCount).ptr;
    *end++ = '/';
    end = std::to_chars(end, text.data() + text.size(), shown.ItemQuantity).ptr;
    quantity->SetText({text.data(), static_cast<std::size_t>(end - text.data())});
  }
  if (Name) Name->SetText(KindName(shown.ItemName));
  if (demandImg) demandImg->sprite = shown.demandSprite;
}

bool CustomerController::AddItemToStack(SceneNode* node) {
  SetDemand(totalDemand);
  // A customer with a full stack (or none) leaves the jewel where it is.
  const bool taken = node && itemStack && !itemStack->IsStackFull();
  if (taken) {
    if (auto* jewel = node->Object().GetComponent<ItemCollectable>()) jewel->StopLerping();
    itemStack->AddNewItem(node);
    AddOffset();
    // Counted before the panel is redrawn, or the label would lag one jewel behind.
    demandCount += 1;
    SetDemand(totalDemand);
  }
  // The holding pose is set even when the jewel was refused; callers must go by the returned
  // value.
  SetAnimHoldObject(true);
  return taken;
}

void CustomerController::PayFor(ItemStackHolder* monyStack, ItemType kind, std::int32_t notes, float walkOn) {
  moneyStack = monyStack;
  const auto free = std::find_if(payments_.begin(), payments_.end(), [](const Payment& p) { return !p.stack; });
  if (free == payments_.end()) {
    // This payment never enters payments_, so neither the exit nor OnDisable can settle it a
    // second time. The walkOn delay does not apply to it.
    Payment now{monyStack, kind, notes, 0};
    LayAllOwed(now);
    EndPayment(now, true);
    return;
  }
  *free = Payment{monyStack, kind, std::max(notes, 0), 0};
  StartSequence("PayCash", PayCash(static_cast<std::size_t>(free - payments_.begin()), walkOn));
}

// With walkOn 0 and 6 notes, the first note is laid after about 0.2 seconds and the last after
// 0.7; the loop ends at 0.8 and the payment is completed at 1.3.
Sequence CustomerController::PayCash(std::size_t slot, float walkOn) {
  // The reference stays valid across the waits because payments_ is a fixed array inside the
  // component.
  Payment& payment = payments_[slot];
  co_await Wait(walkOn);
  Object().SetTag(tags::Customer);
  co_await Wait(kPayStartDelay);
  NamedPool* pool = NamedPool::Instance();
  // One effect a customer: a payment that starts while another is still on ends that one's.
  ReturnBlast();
  blast_ = pool ? pool->Get(kDollarbillBlast) : nullptr;
  if (blast_) {
    if (payment.stack) blast_->Node().SetPosition(payment.stack->Node().Position());
    blast_->SetActive(true);
  }
  while (payment.owed > 0) {
    LayNote(payment);
    co_await Wait(kNoteInterval);
  }
  // The count is reset as soon as the last note is down; EndPayment tries again after the closing
  // pause, in case a table held the customer at this moment.
  ClearCountAfterFirstDemand();
  co_await Wait(kPayEndDelay);
  ReturnBlast();
  EndPayment(payment, true);
}

void CustomerController::LayNote(Payment& payment) {
  // Lowered before the pool is asked, so the loops that run until nothing is owed also end when
  // the pool has no note or the payment has no stack.
  payment.owed -= 1;
  NamedPool* pool = NamedPool::Instance();
  SceneObject* note = pool && payment.stack ? pool->Get(kMoney) : nullptr;
  if (!note) return;
  note->Node().SetPosition(itemStack ? itemStack->Node().Position() : Node().Position());
  note->SetActive(true);
  payment.stack->AddNewItem(&note->Node());
  // Counts only notes really fetched, so the reported number can be lower than the number owed.
  payment.laid += 1;
}

void CustomerController::LayAllOwed(Payment& payment) {
  while (payment.owed > 0) LayNote(payment);
}

void CustomerController::EndPayment(Payment& payment, bool complete) {
  // A payment still running when the game leaves the shop was not cut short by play.
  EventReporter* events = GetScene().IsUnloading() ? nullptr : GetScene().GetServices().events;
  if (events) {
    events->Report("customer_paid", {{"customer", visitId_},
                                     KindField("table", payment.kind),
                                     {"notes", payment.laid},
                                     {"complete", complete}});
  }
  // Emptying the record frees the slot, so it must follow the report, which reads the kind and the
  // notes laid.
  payment = Payment{};
  if (!complete) return;
  paymentsCompleted_ += 1;
  ClearCountAfterFirstDemand();
  SetDemand(totalDemand);
  GiveBackFloorPlace();
}

void CustomerController::GiveBackFloorPlace() {
  // The place is taken out of the field before it is handed over, so a later call, such as the one
  // in OnDisable after a completed payment, finds none and does nothing.
  const std::optional<std::size_t> entry = std::exchange(floorPlace_, std::nullopt);
  if (entry && DemandManager::instance) DemandManager::instance->FloorPlaceFreed(*entry);
}

// Both demands share demandCount: after 3 jewels for the first, the second would start at 3 if it
// were not reset. While a table holds the customer the count may already belong to the second
// demand, so it is kept.
void CustomerController::ClearCountAfterFirstDemand() {
  if (!heldBy_ && tempDemand <= 1 && DemandsInPlay() >= 2) demandCount = 0;
}

void CustomerController::ReturnBlast() {
  // The pointer is dropped before the return, so that neither a later call nor OnDisable touches a
  // copy the pool may have given to someone else.
  SceneObject* blast = std::exchange(blast_, nullptr);
  NamedPool* pool = NamedPool::Instance();
  if (blast && pool) pool->Return(*blast);
}

void CustomerController::CallEventPayCash(ItemStackHolder* monyStack) {
  // A walkOn of 0 skips only the first wait; kPayStartDelay still passes before the first note,
  // unless both slots are taken.
  PayFor(monyStack, GetRuqirementName(), GetCashAmount(), 0.0f);
}

void CustomerController::DisplayRequirement() {
  if (!quantity) return;
  std::array<char, 16> text{};
  const char* end = std::to_chars(text.data(), text.data() + text.size(), GetRequirement()).ptr;
  quantity->SetText({text.data(), static_cast<std::size_t>(end - text.data())});
}

void CustomerController::SetAnimHoldObject(bool holding) {
  if (CustomerAnimator) CustomerAnimator->OnHoldObject(holding);
}

void CustomerController::AddOffset() { RaiseBy(transformation, offset); }

void CustomerController::ResetCanvasPos() {
  const std::int32_t carried = itemStack ? itemStack->GetTotalCollectedItems() : 0;
  // Takes back one step for each jewel still on the stack: 3 jewels at an offset of 0.5 lower the
  // panel by 1.5.
  for (std::int32_t i = 0; i < carried; ++i) RaiseBy(transformation, -offset);
}

void CustomerController::LeaveActiveCustomers() {
  if (DemandManager* spawner = DemandManager::instance) {
    auto& active = spawner->activeCustomers;
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
  }
}

void CustomerController::EndingBehaviour() {
  LeaveActiveCustomers();
  Object().SetActive(false);
  // The jewels are let go where they are; switched off, the pool may hand them out again.
  if (itemStack) {
    // GetRemoveItem takes a jewel off the stack on each turn, and the loop ends when it gives
    // null.
    while (SceneNode* jewel = itemStack->GetRemoveItem()) {
      jewel->Object().SetActive(false);
      jewel->SetParent(nullptr, true);
    }
  }
  SetAnimHoldObject(false);
  SetPose(&PlayerAnimator::SetToIdle);
  totalDemand = 0;
  isFirstTime = true;
  Object().SetTag(tags::Customer);
  // Set after the object is switched off, so OnDisable has run by then; OnEnable cancels it if the
  // customer is in use again within kReturnDelay.
  Invoke("Deactivate", kReturnDelay, [this] { Deactivate(); });
}

void CustomerController::ColliderEnabled() {
  if (!customerChecker) return;
  if (auto* volume = customerChecker->GetComponent<TriggerVolume>()) volume->SetEnabled(true);
}

void CustomerController::Deactivate() {
  if (NamedPool* pool = NamedPool::Instance()) pool->Return(Object());
}

// Takes the pose as a member pointer, so that one null check covers every pose change of a
// customer without an animator.
void CustomerController::SetPose(void (PlayerAnimator::*pose)()) {
  if (CustomerAnimator) (CustomerAnimator->*pose)();
}

}  // namespace larkspin
