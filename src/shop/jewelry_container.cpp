#include "shop/jewelry_container.h"

#include "items/item_stack_holder.h"
#include "items/kind_field.h"
#include "items/tags.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "platform/trigger_volume.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"

namespace larkspin {

namespace {

bool HasEnded(SequenceState state) { return state == SequenceState::Finished || state == SequenceState::Stopped; }

}  // namespace

void JewelryContainer::Describe(FieldTable<JewelryContainer>& table) {
  table.Field("itemStackHold", &JewelryContainer::itemStackHold)
      .Field("tableLimit", &JewelryContainer::tableLimit)
      .Field("jewelType", &JewelryContainer::jewelType)
      .Field("moneyCounter", &JewelryContainer::moneyCounter)
      .Field("counterWaitTime", &JewelryContainer::counterWaitTime)
      .Field("waitInItem", &JewelryContainer::waitInItem);
}

void JewelryContainer::OnCreate() { collider = Object().GetComponent<TriggerVolume>(); }

void JewelryContainer::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Customer)) return;
  auto* arriving = other.Object().GetComponent<CustomerController>();
  if (!arriving) return;
  customer = arriving;
  if (customer->finishedPurchasing) return;
  customer->isFirstTime = false;
  customer->StopCustomer();
  count = customer->GetRequirement();
  StartSequence("StackItems", StackItems());
}

Sequence JewelryContainer::StackItems() {
  customer->demandCount = 0;
  for (;;) {
    if (count <= 0) {
      StartSequence("OnDemandFulfiled", OnDemandFulfiled());
      co_return;
    }
    // A jewel still flying onto the table counts as on it and is redirected to the customer.
    if (itemStackHold && itemStackHold->GetTotalCollectedItems() >= 1) {
      if (SceneNode* jewel = itemStackHold->GetRemoveItem()) {
        customer->AddItemToStack(jewel);
        count -= 1;
      }
    }
    co_await Wait(waitInItem);
  }
}

Sequence JewelryContainer::OnDemandFulfiled() {
  if (EventReporter* events = GetScene().GetServices().events) {
    events->Report("customer_served", {{"customer", customer->VisitId()},
                                       KindField("table", jewelType),
                                       {"jewels", customer->demandCount}});
  }
  customer->DemandFulfilledNow(customer->totalDemand);
  customer->totalDemand += 1;
  customer->tempDemand = customer->totalDemand;
  customer->StopCustomer();
  co_await Wait(counterWaitTime);
  customer->MoveAgain();
  RefreshDemand();
  co_await Wait(waitInItem);

  CustomerController* payer = customer;
  payer->Object().SetTag(tags::Customer);
  const std::uint32_t paidBefore = payer->PaymentsCompleted();
  const SequenceHandle payment = payer->StartSequence("PayCash", payer->PayCash(moneyCounter));
  // Checked at the end of each frame, so that a payment ending in a frame is seen in that frame.
  while (!HasEnded(GetScene().Sequences().StateOf(payment))) co_await EndOfFrame();
  const bool complete = payer->PaymentsCompleted() != paidBefore;
  if (EventReporter* events = GetScene().GetServices().events) {
    events->Report("customer_paid", {{"customer", payer->VisitId()},
                                     KindField("table", jewelType),
                                     {"notes", payer->NotesLaid()},
                                     {"complete", complete}});
  }
  // A customer that left the floor while paying stopped its payment: nothing more happens here.
  if (!complete) co_return;

  RefreshDemand();
  // Only the first payment frees the customer's place, and frees the kind it was taken for.
  const std::optional<ItemType> freed = payer->ReleaseFloorPlace();
  if (freed && DemandManager::instance) DemandManager::instance->CustomerTaskCompleted(*freed);
}

void JewelryContainer::RefreshDemand() {
  customer->SetDemand(customer->totalDemand);
  if (customer->tempDemand <= 1 && customer->DemandsInPlay() >= 2) customer->demandCount = 0;
}

}  // namespace larkspin
