/*
 * Picks the autoplay's next errand by letting every kind of errand compete on priority, lack and
 * distance. Choose passes one Best through the Offer methods; each drops candidates that cannot be
 * used now and offers the rest, and Best keeps only the leader. Those methods are const: what
 * outlasts a choice (resting places, visited triggers, the time of the last progress, the count of
 * stone trips) changes only in Reset, Fruitless, Fruitful, Visited and at the end of Choose. The
 * caller has to report how errands went, since resting and the stuck-load clock work from those
 * reports alone.
 */
#include "app/autoplay/errand_chooser.h"

#include <algorithm>
#include <array>

#include "app/autoplay/shop_parts.h"
#include "app/autoplay/shop_reading.h"
#include "economy/collect_money_trigger.h"
#include "economy/item_unlocker.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene_object.h"
#include "player/container_trigger.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_trigger.h"

namespace larkspin {

namespace {

// Greater is more urgent.
constexpr int kTutorial = 100;
constexpr int kTutorialFill = 95;
// Above kUnload: a single item that nothing takes sends the player to a usable bin before the rest
// of the load is handed over.
constexpr int kUnwanted = 90;
constexpr int kSurplusStones = 85;
constexpr int kUnload = 80;
constexpr int kStonesRunningDry = 75;
constexpr int kManyNotes = 70;
constexpr int kPay = 65;
constexpr int kProducts = 60;
constexpr int kStones = 55;
// Below paying, products and stones, so a stuck load is thrown away only when none of those is on
// offer, but ahead of leftovers.
constexpr int kStuckTrash = 50;
constexpr int kLeftovers = 30;
// Offered only after everything else came up empty, so it never competes with the values above.
constexpr int kWaitForProducts = 10;

// Both lists reserve this once and are kept from growing past their capacity, so choosing never
// reallocates them.
constexpr std::size_t kReservedRests = 32;
// Enough doublings to reach the longest rest from any errand's.
constexpr int kMostStrikes = 8;
// The kinds OfferBin looks for on the back; a kind left out here would never count as unwanted.
constexpr std::array<ItemType, 4> kKinds{ItemType::Stone, ItemType::Diamond, ItemType::Crown, ItemType::Ring};

// Drops the height: the world's z becomes the y of the floor vector, so distances are measured
// along the floor.
Vec2 FloorPosition(const SceneObject& object) {
  const Vec3 position = object.Node().Position();
  return {position.x, position.z};
}

// May be null, so callers check it or compare it with a stack they know is not null.
const ItemStackHolder* SourceOf(const ContainerTrigger& pickUp) { return pickUp.itemStackHold; }

// False without a tutorial, and for an index below 0 or past the last step. While it is true, no
// surplus stones are thrown away and no full load is fetched.
bool TutorialShowing(const ShopParts& parts) {
  const GameTutorialScript* tutorial = parts.tutorial;
  return tutorial && tutorial->curTutorialIndex >= 0 &&
         static_cast<std::size_t>(tutorial->curTutorialIndex) < tutorial->steps.size();
}

}  // namespace

// The best errand offered so far: the more urgent, then the one whose line lacks more, then the
// nearer.
class ErrandChooser::Best {
 public:
  explicit Best(Vec2 player) : player_(player) {}

  // Compares priority first, then lack, then distance, each only when the one before is equal:
  // priority 80 with lack 4 beats 80 with lack 2 however far away it is. The last test is strict,
  // so a complete tie keeps the earlier offer. An errand without a place counts as distance 0.
  void Offer(const Errand& errand, int priority, std::int32_t lack) {
    const float distance = errand.place ? glm::length(FloorPosition(*errand.place) - player_) : 0.0f;
    const bool better = priority != priority_ ? priority > priority_
                        : lack != lack_       ? lack > lack_
                                              : distance < distance_;
    if (!better) return;
    errand_ = errand;
    priority_ = priority;
    lack_ = lack;
    distance_ = distance;
  }
  bool Any() const { return priority_ >= 0; }
  const Errand& Chosen() const { return errand_; }

 private:
  Vec2 player_;
  Errand errand_;
  // Lower than every priority above, so the first offer is always accepted and Any can tell
  // whether there was one.
  int priority_ = -1;
  std::int32_t lack_ = 0;
  float distance_ = 0.0f;
};

ErrandChooser::ErrandChooser() {
  resting_.reserve(kReservedRests);
  visited_.reserve(kReservedRests);
}

void ErrandChooser::Reset() {
  resting_.clear();
  visited_.clear();
  lastProgress_ = 0.0f;
  stoneTrips_ = 0;
}

void ErrandChooser::Fruitless(const SceneObject& place, float now, float rest) {
  // A rest that has run out is still found here, so its strikes go on counting until Fruitful
  // removes the entry or it makes way for another place.
  auto found = std::find_if(resting_.begin(), resting_.end(), [&](const Rest& r) { return r.place == &place; });
  if (found == resting_.end()) {
    if (resting_.size() < kReservedRests) {
      found = resting_.insert(resting_.end(), Rest{&place, 0.0f, 0});
    } else {
      // Full: the rest that ends first makes way.
      found = std::min_element(resting_.begin(), resting_.end(),
                               [](const Rest& a, const Rest& b) { return a.until < b.until; });
      *found = Rest{&place, 0.0f, 0};
    }
  }
  // The strike is counted before the time is worked out, so the first one gives a factor of 1.
  // With a rest of 5 seconds, strikes in a row give 5, 10, 20, 40 and then 60, where kLongestRest
  // cuts off 80. The cap on strikes keeps the shift small however often a place fails.
  found->strikes = std::min(found->strikes + 1, kMostStrikes);
  found->until = now + std::min(kLongestRest, rest * static_cast<float>(1 << (found->strikes - 1)));
}

// Restarts the stuck-load clock even when there is no place. Erasing the entry also clears its
// strikes, so the next failure there starts again from the shortest rest. A null place matches
// nothing, because Fruitless stores only addresses of real objects.
void ErrandChooser::Fruitful(const SceneObject* place, float now) {
  lastProgress_ = now;
  resting_.erase(std::remove_if(resting_.begin(), resting_.end(), [&](const Rest& r) { return r.place == place; }),
                 resting_.end());
}

bool ErrandChooser::IsResting(const SceneObject& place, float now) const {
  return std::any_of(resting_.begin(), resting_.end(),
                     [&](const Rest& rest) { return rest.place == &place && rest.until > now; });
}

// Keeps each trigger once; the capacity check keeps push_back from moving the list to new memory.
void ErrandChooser::Visited(const TutorialTrigger& trigger) {
  if (!WasVisited(trigger) && visited_.size() < visited_.capacity()) visited_.push_back(&trigger);
}

bool ErrandChooser::WasVisited(const TutorialTrigger& trigger) const {
  return std::find(visited_.begin(), visited_.end(), &trigger) != visited_.end();
}

Errand ErrandChooser::Choose(const ShopReading& shop, Vec2 player, float now) {
  Best best(player);
  OfferTutorial(shop, now, best);
  OfferBin(shop, now, best);
  OfferUnloading(shop, now, best);
  OfferPickUps(shop, now, best);
  OfferMoney(shop, now, best);
  // Waiting at an output is considered only when no other errand was offered; if that finds
  // nothing either, the result is a Rest without a place.
  if (!best.Any()) OfferWaitForProducts(shop, now, best);
  if (!best.Any()) return {ErrandKind::Rest, nullptr, {}, 0, nullptr, kRest};
  const Errand& chosen = best.Chosen();
  // Counted after the offers have read the old count through FullLoadDue, and only for the errand
  // that won. Stones taken for a tutorial step count as well.
  if (chosen.kind == ErrandKind::Take && chosen.item == ItemType::Stone) ++stoneTrips_;
  return chosen;
}

bool ErrandChooser::Usable(const Component& part, float now) const {
  return part.IsLive() && !IsResting(part.Object(), now);
}

// With kFullLoadEvery at 4, this holds when 3, 7 or 11 trips have been chosen before, so for the
// fourth, eighth and twelfth. Trips during the tutorial move the count on but are never full loads
// themselves.
bool ErrandChooser::FullLoadDue(const ShopReading& shop) const {
  return stoneTrips_ % kFullLoadEvery == kFullLoadEvery - 1 && !TutorialShowing(shop.Parts());
}

// The tutorial's current step, if it ends by walking in; and two items on the back for a step
// that waits for them.
void ErrandChooser::OfferTutorial(const ShopReading& shop, float now, Best& best) const {
  const ShopParts& parts = shop.Parts();
  const GameTutorialScript* tutorial = parts.tutorial;
  if (!tutorial || tutorial->curTutorialIndex < 0 ||
      static_cast<std::size_t>(tutorial->curTutorialIndex) >= tutorial->steps.size()) {
    return;
  }
  const TutorialStep* step = tutorial->steps[static_cast<std::size_t>(tutorial->curTutorialIndex)];
  const KindCounts& back = shop.Back();
  bool needTwoOnBack = false;
  for (const TutorialTrigger* trigger : parts.tutorialTriggers) {
    if (!trigger->IsLive() || trigger->tutorialStep != step) continue;
    // A trigger is offered until it has been visited. After that, it matters only if its step
    // still waits for a filled back, which no further visit would bring about.
    if (!WasVisited(*trigger)) {
      if (Usable(*trigger, now)) {
        best.Offer({ErrandKind::Visit, &trigger->Object(), {}, 0, nullptr, kVisitStay}, kTutorial, 0);
      }
    } else if (trigger->waitForAction && trigger->holdtype == TutorialTrigger::Holdtype::StackFilled &&
               back.total < TutorialTrigger::kStackFilledItems) {
      needTwoOnBack = true;
    }
  }
  const std::int32_t free = shop.FreeOnBack();
  if (!needTwoOnBack || free <= 0) return;
  for (const ContainerTrigger* pickUp : parts.pickUps) {
    const ItemStackHolder* source = SourceOf(*pickUp);
    if (!Usable(*pickUp, now) || !source) continue;
    const std::optional<ItemType> kind = TopKind(*source);
    if (!kind) continue;
    // Takes at least what the step still lacks, even if no station has room, and more when there
    // is room. With two needed, 1 carried and 5 free, a sink room of 0 gives 1 and a sink room of
    // 4 gives 4.
    const std::int32_t amount =
        std::max(TutorialTrigger::kStackFilledItems - back.total, std::min(free, shop.SinkRoom(*kind)));
    best.Offer({ErrandKind::Take, &pickUp->Object(), *kind, amount, source, kTakePatience}, kTutorialFill, 0);
  }
}

// What nothing in play takes goes into the bin, and so do stones the press has no room for;
// so does a load that has been stuck too long.
void ErrandChooser::OfferBin(const ShopReading& shop, float now, Best& best) const {
  const KindCounts& back = shop.Back();
  const bool unwanted = std::any_of(kKinds.begin(), kKinds.end(), [&](ItemType kind) {
    return back.Of(kind) > 0 && !shop.AnyStationTakes(kind) && !shop.NextUnlockTakes(kind);
  });
  const std::int32_t stones = back.Of(ItemType::Stone);
  // Adding the carried stones back asks whether even one of them fits: with 5 carried, a sink room
  // of -5 counts as surplus, while -4 does not. The back must hold nothing but stones, because the
  // bin would take the other items too.
  const bool surplus = stones > 0 && back.total == stones && shop.SinkRoom(ItemType::Stone) + stones <= 0 &&
                       !TutorialShowing(shop.Parts());
  // Measured from the last Fruitful report, not from when the load was picked up.
  const bool stuck = back.total > 0 && now - lastProgress_ > kStuckCarrying;
  if (!unwanted && !surplus && !stuck) return;
  // When several reasons hold at once, the most urgent sets the priority.
  const int priority = unwanted ? kUnwanted : surplus ? kSurplusStones : kStuckTrash;
  for (const TrashBin* bin : shop.Parts().bins) {
    if (!Usable(*bin, now)) continue;
    best.Offer({ErrandKind::Trash, &bin->Object(), {}, 0, nullptr, kTrashPatience}, priority, 0);
  }
}

void ErrandChooser::OfferUnloading(const ShopReading& shop, float now, Best& best) const {
  for (const MachineActivities* station : shop.Parts().stations) {
    // A place is worth the walk only if the player carries what it takes and it has room. The
    // offers share one priority, so the lack behind each station decides between them, then the
    // distance.
    if (!Usable(*station, now) || shop.Back().Of(station->requiredItem) == 0 || shop.Room(*station) == 0) continue;
    best.Offer({ErrandKind::Unload, &station->Object(), station->requiredItem, 0, nullptr, kUnloadPatience},
               kUnload, shop.LackBehind(*station));
  }
}

// Stones, and products from the machines' outputs, for stations with room.
void ErrandChooser::OfferPickUps(const ShopReading& shop, float now, Best& best) const {
  const ShopParts& parts = shop.Parts();
  // Added up before the pick-ups are looked at, since every stone pile's priority depends on the
  // total over all live presses.
  std::int32_t stonesInPresses = 0;
  for (const MachineActivities* station : parts.stations) {
    if (station->IsLive() && station->activity == ActivityType::DiamondMachine && station->itemStackHold) {
      stonesInPresses += station->itemStackHold->GetTotalCollectedItems();
    }
  }
  for (const ContainerTrigger* pickUp : parts.pickUps) {
    const ItemStackHolder* source = SourceOf(*pickUp);
    if (!Usable(*pickUp, now) || !source) continue;
    const std::optional<ItemType> kind = TopKind(*source);
    if (!kind) continue;
    const std::int32_t room = std::min(shop.FreeOnBack(), shop.SinkRoom(*kind));
    // What can be had right now, while room is what could be taken if the source kept up: a source
    // of 1 with room for 4 gives a want of 1. An empty result on either side drops the pick-up.
    const std::int32_t want = std::min(CountKinds(*source).Of(*kind), room);
    if (want <= 0) continue;
    if (*kind == ItemType::Stone) {
      // A pile refills as it is emptied; what counts is how much the press can take.
      const int priority = stonesInPresses <= kPressRunningDry ? kStonesRunningDry
                           : room >= kWorthwhileLoad           ? kStones
                                                               : kLeftovers;
      // A full load ignores the press: with 8 free on the back and room for 3, it asks for 8.
      // OfferBin deals with the stones left over once the press has no room.
      const std::int32_t amount = FullLoadDue(shop) ? shop.FreeOnBack() : room;
      best.Offer({ErrandKind::Take, &pickUp->Object(), *kind, amount, source, kTakePatience}, priority, 0);
    } else {
      // Little room lowers the bar: 2 items are worthwhile when only 2 fit, but are leftovers when
      // 5 would.
      const bool worthwhile = want >= std::min(kWorthwhileLoad, room);
      // Diamonds compete with a lack of 0, so at equal priority a jewel with a positive lack goes
      // first.
      const std::int32_t lack = *kind == ItemType::Diamond ? 0 : shop.JewelLack(*kind);
      best.Offer({ErrandKind::Take, &pickUp->Object(), *kind, want, source, kTakePatience},
                 worthwhile ? kProducts : kLeftovers, lack);
    }
  }
}

// Notes on the money pads, and the balance into the unlock spot in play.
void ErrandChooser::OfferMoney(const ShopReading& shop, float now, Best& best) const {
  for (const CollectMoneyTrigger* pad : shop.Parts().moneyPads) {
    const ItemStackHolder* notes = pad->ItemStackHolder;
    if (!Usable(*pad, now) || !notes || notes->IsStackEmpty()) continue;
    // Also passed on as the lack, so among pads of equal priority the fuller one wins. 8 notes
    // make it kManyNotes, 7 only kLeftovers.
    const std::int32_t count = notes->GetTotalCollectedItems();
    best.Offer({ErrandKind::Collect, &pad->Object(), {}, 0, notes, kCollectPatience},
               count >= kNotesWorthAWalk ? kManyNotes : kLeftovers, count);
  }
  const ItemUnlocker* spot = shop.ShownSpot();
  if (!spot || !Usable(*spot, now)) return;
  const std::int32_t balance = shop.Balance();
  // Pays when the balance covers the whole price or reaches kUsefulPayment. For a price of 500, a
  // balance of 120 is paid in part and 80 is saved up; for a price of 50, a balance of 60 will do.
  if (balance <= 0 || (balance < spot->requiredPrice && balance < kUsefulPayment)) return;
  // A spot already paid for unlocks on its own, a moment after the price reached 0.
  const float patience = spot->requiredPrice <= 0 ? ItemUnlocker::kUnlockDelay + kPayPatience : kPayPatience;
  best.Offer({ErrandKind::Pay, &spot->Object(), {}, 0, nullptr, patience}, kPay, 0);
}

// Nothing better to do: wait at an empty machine output for what the machine is making.
void ErrandChooser::OfferWaitForProducts(const ShopReading& shop, float now, Best& best) const {
  const ShopParts& parts = shop.Parts();
  for (const MachineActivities* station : parts.stations) {
    if (!station->IsLive() || station->isStoreTable || !station->outPutStack) continue;
    const ItemType product = parts.ProductOf(*station);
    const std::int32_t room = std::min(shop.FreeOnBack(), shop.SinkRoom(product));
    if (room <= 0) continue;
    for (const ContainerTrigger* pickUp : parts.pickUps) {
      // The pick-up belongs to this machine if both share the same stack.
      if (!Usable(*pickUp, now) || SourceOf(*pickUp) != station->outPutStack) continue;
      // Asks for all the room there is, since the stack may hold nothing yet; each item that
      // arrives restarts the patience.
      best.Offer({ErrandKind::Take, &pickUp->Object(), product, room, station->outPutStack, kWaitForProductsPatience},
                 kWaitForProducts, 0);
    }
  }
}

}  // namespace larkspin
