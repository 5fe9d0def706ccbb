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
// event listener ("customer_left").

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "items/item_type.h"
#include "platform/component.h"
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
class WaypointPath;

class CustomerController : public Component {
 public:
  static constexpr float kCheckerDelay = 2.0f;
  static constexpr float kPayStartDelay = 0.2f;
  static constexpr float kNoteInterval = 0.1f;
  static constexpr float kPayEndDelay = 0.5f;
  static constexpr float kReturnDelay = 0.5f;

  bool finishedPurchasing = false;  // a table skips a customer that has it set
  CustomerType customerType = CustomerType::One;
  PathFollower* controller = nullptr;
  std::vector<Demand> demand;
  WaypointPath* CustomerPath = nullptr;
  WaypointPath* endingPath = nullptr;  // read by nothing
  ItemStackHolder* itemStack = nullptr;
  TriggerVolume* collider = nullptr;
  TextLabel* quantity = nullptr;
  TextLabel* Name = nullptr;
  Image* demandImg = nullptr;
  PlayerAnimator* CustomerAnimator = nullptr;
  std::int32_t cashAmount = 0;  // read by nothing
  float delay = 0.0f;           // read by nothing
  float delayMoney = 0.0f;      // read by nothing
  std::int32_t limit = 0;       // read by nothing
  // Until the first table is reached the exit lets the customer pass.
  bool isFirstTime = true;
  std::int32_t totalDemand = 0;
  // Demands completed so far; never clamped.
  std::int32_t tempDemand = 0;
  SceneObject* customerChecker = nullptr;
  std::int32_t demandCount = 0;  // jewels received for the current demand
  DemandDisplay* demandDisplay = nullptr;
  SceneObject* transformation = nullptr;  // the panel above the head

  static void Describe(FieldTable<CustomerController>& table);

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
  void AddItemToStack(SceneNode* node);
  // Lays the notes for the demand just handed over onto `monyStack`; the table starts it on
  // this customer and waits for its end.
  Sequence PayCash(ItemStackHolder* monyStack);
  void CallEventPayCash(ItemStackHolder* monyStack);
  void DisplayRequirement();
  void SetAnimHoldObject(bool holding);

  // How many entries of `demand` this visit asks for: all of them, or only the first when the
  // spawner found no second kind open.
  std::int32_t DemandsInPlay() const;
  void SetFirstDemandOnly(bool only) { firstDemandOnly_ = only; }
  // The spawner's floor place for a kind, taken when the spawner sets the customer walking and
  // handed back by its first payment; none afterwards, and none for a customer started by hand.
  void TakeFloorPlace(ItemType kind) { floorPlace_ = kind; }
  std::optional<ItemType> ReleaseFloorPlace() { return std::exchange(floorPlace_, std::nullopt); }
  // Payments that ran to their end, so that a table can tell a finished one from a cut one.
  std::uint32_t PaymentsCompleted() const { return paymentsCompleted_; }
  // Notes the last payment laid so far.
  std::int32_t NotesLaid() const { return notesLaid_; }
  // Given by the spawner once the customer is on, before it starts walking; 0 again when enabled.
  void SetVisitId(std::int32_t id) { visitId_ = id; }
  std::int32_t VisitId() const { return visitId_; }

 private:
  std::int32_t ClampDemand(std::int32_t index) const;
  std::int32_t PaidCashAmount() const;
  void AddOffset();
  void ResetCanvasPos();
  void EndingBehaviour();
  void ColliderEnabled();
  void Deactivate();
  void ReturnBlast();
  void SetPose(void (PlayerAnimator::*pose)());

  float offset = 0.5f;  // panel rise per carried jewel
  ItemStackHolder* moneyStack = nullptr;
  bool firstDemandOnly_ = false;
  std::optional<ItemType> floorPlace_;
  std::uint32_t paymentsCompleted_ = 0;
  std::int32_t notesLaid_ = 0;
  // The payment's effect over the money stack, out of the pool until the payment ends.
  SceneObject* blast_ = nullptr;
  std::int32_t visitId_ = 0;
};

}  // namespace larkspin
