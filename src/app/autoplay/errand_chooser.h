#pragma once
// Chooses the autoplay's next errand from what the shop looks like now. In order of urgency:
//   the tutorial's current trigger (and, for a step that waits for a filled back, two items);
//   throwing away what nothing in play takes;
//   handing over what the player carries, diamonds to the line whose tables lack the most;
//   stones when the press is about to run dry;
//   collecting a money pad that has piled up notes;
//   paying at the unlock spot when the balance covers a useful part of its price;
//   fetching products from a machine's output for stations with room;
//   fetching stones for the press;
//   then anything small that is left, and otherwise a short rest.
// Ties go to the line that lacks more, then to the nearer place. The player never takes more
// of a kind than the stations in play have room for, so it never carries what it cannot unload;
// if it is left carrying things with nothing to do for kStuckCarrying seconds, it throws them
// away rather than wait for ever. Only every kFullLoadEvery-th trip for stones, once the tutorial
// is over, it fills its back the way a hurried player grabs a full load; the stones the press
// has no room for then go into the bin.
//
// A place that gave nothing is rested for a while, so the player steps out of its volume and
// the game's handlers, which act on entering, hear of it afresh on the next visit.

#include <cstdint>
#include <vector>

#include "app/autoplay/errand.h"
#include "platform/core/math.h"

namespace larkspin {

class Component;
class SceneObject;
class ShopReading;
class TutorialTrigger;

class ErrandChooser {
 public:
  static constexpr std::int32_t kNotesWorthAWalk = 8;
  static constexpr std::int32_t kUsefulPayment = 100;
  // The press has this many stones or fewer left: fetching more comes first.
  static constexpr std::int32_t kPressRunningDry = 2;
  // A trip for products or stones should bring at least this many, when there is room for them.
  static constexpr std::int32_t kWorthwhileLoad = 3;
  static constexpr float kStuckCarrying = 30.0f;
  static constexpr int kFullLoadEvery = 4;

  static constexpr float kTakePatience = 0.6f;
  static constexpr float kWaitForProductsPatience = 3.0f;
  static constexpr float kUnloadPatience = 1.0f;
  static constexpr float kCollectPatience = 0.5f;
  static constexpr float kPayPatience = 0.5f;
  static constexpr float kTrashPatience = 0.8f;
  static constexpr float kVisitStay = 0.3f;
  static constexpr float kRest = 0.5f;

  ErrandChooser();

  // Forgets everything: a new scene.
  void Reset();
  Errand Choose(const ShopReading& shop, Vec2 player, float now);

  // An errand at `place` changed nothing: it rests for `rest` seconds, twice as long for each
  // fruitless errand there in a row, up to kLongestRest. A station whose machine has stopped
  // taking items looks just like one with room, so only the game's answer tells them apart.
  void Fruitless(const SceneObject& place, float now, float rest);
  // An errand changed something, at `place` if it had one.
  void Fruitful(const SceneObject* place, float now);
  void Visited(const TutorialTrigger& trigger);

  static constexpr float kLongestRest = 60.0f;

 private:
  class Best;
  struct Rest {
    const SceneObject* place = nullptr;
    float until = 0.0f;
    int strikes = 0;
  };

  bool IsResting(const SceneObject& place, float now) const;
  bool WasVisited(const TutorialTrigger& trigger) const;
  // In play and not resting.
  bool Usable(const Component& part, float now) const;
  bool FullLoadDue(const ShopReading& shop) const;

  // Each offers the errands of one kind to `best`.
  void OfferTutorial(const ShopReading& shop, float now, Best& best) const;
  void OfferBin(const ShopReading& shop, float now, Best& best) const;
  void OfferUnloading(const ShopReading& shop, float now, Best& best) const;
  void OfferPickUps(const ShopReading& shop, float now, Best& best) const;
  void OfferMoney(const ShopReading& shop, float now, Best& best) const;
  void OfferWaitForProducts(const ShopReading& shop, float now, Best& best) const;

  std::vector<Rest> resting_;
  std::vector<const TutorialTrigger*> visited_;
  float lastProgress_ = 0.0f;
  // Trips chosen for stones since the scene started.
  int stoneTrips_ = 0;
};

}  // namespace larkspin
