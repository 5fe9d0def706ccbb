/*
 * Tells when a stay is over by polling one number from the shop and comparing it with its last
 * value. Begin must come first, on arrival, because it takes the readings IsOver compares with.
 * Each change restarts the patience, so a stay lasts as long as things keep moving.
 */
#include "app/autoplay/errand_progress.h"

#include "items/item_stack_holder.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void ErrandProgress::Begin(const Errand& errand, const ShopReading& shop, float now) {
  errand_ = errand;
  arrivedAt_ = now;
  // Set ahead of now: with a patience of 1.0, a stay where nothing changes ends 1.4 seconds after
  // Begin.
  changedAt_ = now + kFirstWait;
  backAtStart_ = shop.Back().total;
  watched_ = Watched(shop);
  progressed_ = false;
}

bool ErrandProgress::IsOver(const ShopReading& shop, float now) {
  const std::int32_t watched = Watched(shop);
  if (watched != watched_) {
    watched_ = watched;
    changedAt_ = now;
    progressed_ = true;
  }
  return Achieved(shop, now) || now - changedAt_ >= errand_.patience;
}

std::int32_t ErrandProgress::Watched(const ShopReading& shop) const {
  switch (errand_.kind) {
    case ErrandKind::Take:
    case ErrandKind::Trash:
      return shop.Back().total;
    case ErrandKind::Unload:
      return shop.Back().Of(errand_.item);
    case ErrandKind::Collect:
      return errand_.stack->GetTotalCollectedItems();
    case ErrandKind::Pay:
      return shop.Balance();
    case ErrandKind::Visit:
    case ErrandKind::Rest:
      return 0;
  }
  return 0;
}

bool ErrandProgress::Achieved(const ShopReading& shop, float now) const {
  switch (errand_.kind) {
    case ErrandKind::Take:
      // A full back ends the errand even short of its amount, as nothing more can be taken.
      return shop.Back().total - backAtStart_ >= errand_.amount || shop.FreeOnBack() == 0;
    case ErrandKind::Unload:
      return shop.Back().Of(errand_.item) == 0;
    case ErrandKind::Collect:
      return errand_.stack->IsStackEmpty();
    case ErrandKind::Pay:
      // A spot stops taking at a balance of 0, and goes once its item is unlocked.
      return shop.Balance() == 0 || !errand_.place->ActiveInScene();
    case ErrandKind::Trash:
      return shop.Back().total == 0;
    case ErrandKind::Visit:
    case ErrandKind::Rest:
      // Counted from arrival, without kFirstWait, so a visit of 0.3 seconds ends after 0.3.
      return now - arrivedAt_ >= errand_.patience;
  }
  return false;
}

}  // namespace larkspin
