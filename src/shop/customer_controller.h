#pragma once
// A customer: a pooled character that walks its path past one or two display tables to the exit.
// At each table it stops, takes the jewels of its current demand onto its own stack, pays in
// notes onto the table's money stack and walks on; at the exit it lets its jewels go, leaves the
// floor and returns itself to the pool. The panel above its head shows the current demand as
// kind, icon and "received/wanted", and rises with every jewel carried.
//
// The spawner fills `demand` and `CustomerPath` and calls MoveCustomer; the table drives the
// purchase through the operations below. Every query clamps `totalDemand` into the demands in
// play and stores the clamped index back, so an index past the last demand means the last.
//
// Each visit the spawner starts carries a number of its own (`VisitId`, 0 for a customer started
// by hand), which the customer's events name; leaving through the exit is told to the scene's
// event listener ("customer_left"), and so is the end of every payment ("customer_paid": the
// table's kind, notes laid, and whether it ran to its end).
//
// A payment is owed from the moment the table lets the customer go. A customer that reaches the
// exit with notes still owed lays all of them onto that table's money stack at once before it
// leaves, so a table is always paid in full, however short the walk out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"
#include "shop/customer_type.h"
#include "shop/demand.h"

namespace larkspin {

template <class T>
class FieldTable;
class Image;
class ItemStackHolder;
class PathFollower;
class PlayerAnimator;
class TextLabel;
class DemandDisplay;
class JewelryContainer;
class WaypointPath;

class CustomerController : public Component {
 public:
  static constexpr float kCheckerDelay = 2.0f;
  static constexpr float kPayStartDelay = 0.2f;
  static constexpr float kNoteInterval = 0.1f;
  static constexpr float kPayEndDelay = 0.5f;
  static constexpr float kReturnDelay = 0.5f;

  // Set by the scene file.
  bool finishedPurchasing = false;  // a table skips a customer that has it set
  CustomerType customerType = CustomerType::One;
  std::vector<Demand> demand;
  ItemStackHolder* itemStack = nullptr;
  TextLabel* quantity = nullptr;
  TextLabel* Name = nullptr;
  Image* demandImg = nullptr;
  PlayerAnimator* CustomerAnimator = nullptr;
  SceneObject* customerChecker = nullptr;
  DemandDisplay* demandDisplay = nullptr;
  SceneObject* transformation = nullptr;  // the panel above the head
  float offset = 0.5f;  // panel rise per carried jewel

  // Set by scene files but read by nothing: kept so the files load as written.
  WaypointPath* endingPath = nullptr;
  std::int32_t cashAmount = 0;
  float delay = 0.0f;
  float delayMoney = 0.0f;
  std::int32_t limit = 0;

  // Runtime.
  PathFollower* controller = nullptr;
  WaypointPath* CustomerPath = nullptr;
  TriggerVolume* collider = nullptr;
  // Until the first table is reached the exit lets the customer pass.
  bool isFirstTime = true;
  std::int32_t totalDemand = 0;
  // Demands completed so far; never clamped.
  std::int32_t tempDemand = 0;
  std::int32_t demandCount = 0;  // jewels received for the current demand

  static void Describe(FieldTable<CustomerController>& table);
  // One payment per slot.
  std::size_t SequencesAtOnce() const override { return kPaymentSlots; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(TriggerVolume& other) override;

  void MoveCustomer();
  void StopCustomer();
  void MoveAgain();
  std::int32_t GetRequirement();
  Demand GetCurrentDemand();
  ItemType GetRuqirementName();
  std::int32_t GetCashAmount();
  void DemandFulfilledNow(std::int32_t index);
  void SetDemand(std::int32_t index);
  // Whether the jewel went onto the customer's stack (a full stack leaves it where it is).
  bool AddItemToStack(SceneNode* node);
  // Owes `notes` for jewels of `kind` just handed over and lays them onto `monyStack`, the first
  // `walkOn` seconds from now; the customer walks on meanwhile.
  void PayFor(ItemStackHolder* monyStack, ItemType kind, std::int32_t notes, float walkOn);
  // Pays the value of the current demand in full onto `monyStack`, at once.
  void CallEventPayCash(ItemStackHolder* monyStack);
  void DisplayRequirement();
  void SetAnimHoldObject(bool holding);

  // How many entries of `demand` this visit asks for: all of them, or only the first when the
  // spawner found no second kind open.
  std::int32_t DemandsInPlay() const;
  // Every demand in play has been handed over; the customer only walks out.
  bool DoneShopping() const;
  void SetFirstDemandOnly(bool only) { firstDemandOnly_ = only; }
  // The place of the spawner's entry `entry`, taken when the spawner sets the customer walking.
  // It is handed back exactly once: by the first completed payment, or else as the customer
  // leaves the floor. None for a customer started by hand.
  void TakeFloorPlace(std::size_t entry) { floorPlace_ = entry; }
  // A table stops the customer and keeps it until its own service of it ends; nothing else makes
  // a customer held at a table walk on.
  void HoldAtTable(const JewelryContainer& table);
  void LetGoFromTable();
  const JewelryContainer* HeldBy() const { return heldBy_; }
  // Payments that ran to their end (or were laid at once at the exit).
  std::uint32_t PaymentsCompleted() const { return paymentsCompleted_; }
  // Given by the spawner once the customer is on, before it starts walking; 0 again when enabled.
  void SetVisitId(std::int32_t id) { visitId_ = id; }
  std::int32_t VisitId() const { return visitId_; }

 private:
  struct Payment {
    ItemStackHolder* stack = nullptr;  // none while the slot is free
    ItemType kind = ItemType::Diamond;
    std::int32_t owed = 0;
    std::int32_t laid = 0;
  };
  // One a demand; a payment found no free slot is laid at once.
  static constexpr std::size_t kPaymentSlots = 2;

  std::int32_t ClampDemand(std::int32_t index) const;
  Sequence PayCash(std::size_t slot, float walkOn);
  void LayNote(Payment& payment);
  void LayAllOwed(Payment& payment);
  void EndPayment(Payment& payment, bool complete);
  void GiveBackFloorPlace();
  // The count of a two-demand customer goes back to 0 once its first demand is paid for, but
  // not while a table is handing it jewels.
  void ClearCountAfterFirstDemand();
  void AddOffset();
  void ResetCanvasPos();
  // A customer off the floor, however it left, is no longer among the spawner's active ones.
  void LeaveActiveCustomers();
  void EndingBehaviour();
  void ColliderEnabled();
  void Deactivate();
  void ReturnBlast();
  void SetPose(void (PlayerAnimator::*pose)());

  ItemStackHolder* moneyStack = nullptr;
  bool firstDemandOnly_ = false;
  std::optional<std::size_t> floorPlace_;
  const JewelryContainer* heldBy_ = nullptr;
  std::array<Payment, kPaymentSlots> payments_{};
  std::uint32_t paymentsCompleted_ = 0;
  // The payment's effect over the money stack, out of the pool until the payment ends.
  SceneObject* blast_ = nullptr;
  std::int32_t visitId_ = 0;
};

}  // namespace larkspin
