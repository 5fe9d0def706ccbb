#include "shop/customer_checker.h"

#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "shop/customer_controller.h"

namespace larkspin {

namespace {

bool IsPaused(const CustomerController& customer) { return customer.controller && customer.controller->IsPaused(); }

}  // namespace

void CustomerChecker::Describe(FieldTable<CustomerChecker>& table) {
  table.Field("controllerRef", &CustomerChecker::controllerRef);
}

void CustomerChecker::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Customer)) return;
  auto* entering = other.Object().GetComponent<CustomerController>();
  // A checker that reaches back over its own customer must not queue it behind itself.
  if (!entering || entering == controllerRef) return;
  otherCustomer = entering;
  // A customer that has bought all it came for is on its way out: stopping it behind a customer
  // still waiting for the table it comes from would hold both for good, face to face in the lane.
  if (!controllerRef || controllerRef->DoneShopping() || !IsPaused(*otherCustomer)) return;
  // Only the kinds are compared, so no copy of either demand is made.
  if (otherCustomer->GetRuqirementName() == controllerRef->GetRuqirementName()) controllerRef->StopCustomer();
}

void CustomerChecker::OnTriggerLeave(TriggerVolume& other) {
  if (other.Object().CompareTag(tags::Customer)) StartSequence("UnPuaseWithDelay", UnPuaseWithDelay());
}

Sequence CustomerChecker::UnPuaseWithDelay() {
  const float pause = GetScene().GetRandom().Range(0.0f, kMaxResumeDelay);
  co_await Wait(pause);
  // A customer standing at a table walks on when its table lets it go, not because somebody else
  // walked past it.
  if (otherCustomer && controllerRef && IsPaused(*controllerRef) && !controllerRef->HeldBy())
    controllerRef->MoveAgain();
}

}  // namespace larkspin
