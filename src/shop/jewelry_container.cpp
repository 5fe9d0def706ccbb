#include "shop/jewelry_container.h"

#include "items/item_manager.h"
#include "items/item_stack_holder.h"
#include "items/kind_field.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "shop/customer_controller.h"

namespace larkspin {

namespace {

// Room for every customer the spawner can have on the floor, so that arrivals do not allocate.
constexpr std::size_t kWaitingRoom = 16;

}  // namespace

void JewelryContainer::Describe(FieldTable<JewelryContainer>& table) {
  table.Field("itemStackHold", &JewelryContainer::itemStackHold)
      .Field("tableLimit", &JewelryContainer::tableLimit)
      .Field("jewelType", &JewelryContainer::jewelType)
      .Field("moneyCounter", &JewelryContainer::moneyCounter)
      .Field("counterWaitTime", &JewelryContainer::counterWaitTime)
      .Field("waitInItem", &JewelryContainer::waitInItem);
}

void JewelryContainer::OnCreate() {
  collider = Object().GetComponent<TriggerVolume>();
  waiting_.reserve(kWaitingRoom);
}

void JewelryContainer::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Customer)) return;
  auto* arriving = other.Object().GetComponent<CustomerController>();
  if (!arriving || arriving->finishedPurchasing || arriving->HeldBy() == this) return;
  arriving->isFirstTime = false;
  arriving->HoldAtTable(*this);
  if (customer) {
    waiting_.push_back(arriving);
    return;
  }
  Serve(*arriving);
}

void JewelryContainer::Serve(CustomerController& next) {
  customer = &next;
  count = next.GetRequirement();
  handed_ = 0;
  StartSequence("StackItems", StackItems());
}

void JewelryContainer::ServeNext() {
  customer = nullptr;
  while (!waiting_.empty()) {
    CustomerController* next = waiting_.front();
    waiting_.erase(waiting_.begin());
    if (StillHere(*next)) {
      Serve(*next);
      return;
    }
  }
}

// Held here and still on the floor: a customer sent back to the pool, or handed out again since,
// is no longer held by this table.
bool JewelryContainer::StillHere(const CustomerController& held) const {
  return held.HeldBy() == this && held.Object().ActiveInScene();
}

Sequence JewelryContainer::StackItems() {
  customer->demandCount = 0;
  for (;;) {
    if (!StillHere(*customer)) {
      ServeNext();
      co_return;
    }
    if (count <= 0) {
      StartSequence("OnDemandFulfiled", OnDemandFulfiled(customer, handed_));
      co_return;
    }
    // A jewel still flying onto the table counts as on it and is redirected to the customer.
    if (itemStackHold && itemStackHold->GetTotalCollectedItems() >= 1) {
      if (SceneNode* jewel = itemStackHold->GetRemoveItem()) {
        if (customer->AddItemToStack(jewel)) handed_ += 1;
        count -= 1;
      }
    }
    co_await Wait(waitInItem);
  }
}

Sequence JewelryContainer::OnDemandFulfiled(CustomerController* served, std::int32_t jewels) {
  if (EventReporter* events = GetScene().GetServices().events) {
    events->Report("customer_served",
                   {{"customer", served->VisitId()}, KindField("table", jewelType), {"jewels", jewels}});
  }
  served->DemandFulfilledNow(served->totalDemand);
  served->totalDemand += 1;
  served->tempDemand = served->totalDemand;
  served->StopCustomer();
  co_await Wait(counterWaitTime);
  if (!StillHere(*served)) {
    ServeNext();
    co_return;
  }
  served->LetGoFromTable();
  // The count is cleared before the label is drawn, so that the next demand never shows the
  // jewels of this one ("Ring 2/1").
  if (served->tempDemand <= 1 && served->DemandsInPlay() >= 2) served->demandCount = 0;
  served->SetDemand(served->totalDemand);
  served->PayFor(moneyCounter, jewelType, ItemManager::GetCashPackValue(jewelType) * jewels, waitInItem);
  ServeNext();
}

}  // namespace larkspin
