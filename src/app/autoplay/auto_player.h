#pragma once
// The autoplay: a player that plays the shop through the on-screen stick alone. It reads the
// game through its public operations (stacks, stations, tables, the balance, the unlock spot in
// play, the tutorial's step) and never writes to it; every change it causes comes from the
// player walking into volumes, as a person's would.
//
// Each frame, before the scene steps, it goes on with its errand: choosing one (ErrandChooser),
// walking there (WalkSteerer, round solids and, where it can, round the volumes of other
// errands), then standing until the errand is over (ErrandProgress). A walk that finds no way,
// or takes longer than kLongestWalk, and a stay that changed nothing, rest that place for a while
// so the next choice goes elsewhere. A new scene starts everything afresh; a scene without a
// player is left alone.
//
// Once it has found the shop and made its first plan, a frame allocates nothing.

#include <optional>
#include <vector>

#include "app/autoplay/errand.h"
#include "app/autoplay/errand_chooser.h"
#include "app/autoplay/errand_progress.h"
#include "app/autoplay/floor_area.h"
#include "app/autoplay/player_rig.h"
#include "app/autoplay/shop_parts.h"
#include "app/autoplay/walk_steerer.h"

namespace larkspin {

class ItemStackHolder;
class Scene;

class AutoPlayer {
 public:
  static constexpr float kLongestWalk = 30.0f;
  static constexpr float kRestAfterNoWay = 10.0f;
  static constexpr float kRestAfterNothing = 5.0f;

  AutoPlayer();

  // Once per frame, before the step.
  void Update(Scene& scene);

 private:
  enum class Phase { Choosing, Walking, Staying };

  void StartOver(Scene& scene);
  bool FindPlayer(Scene& scene);
  void Choose(float now);
  void Walk(Scene& scene, float now);
  void Stay(float now);
  // The volumes of every errand but this one's, as floor areas the walk keeps out of.
  void CollectAvoided(const SceneObject& target);

  const Scene* scene_ = nullptr;
  std::optional<PlayerRig> rig_;
  const ItemStackHolder* back_ = nullptr;
  ShopParts parts_;
  ErrandChooser chooser_;
  ErrandProgress progress_;
  WalkSteerer steerer_;
  Errand errand_;
  Phase phase_ = Phase::Choosing;
  float walkStarted_ = 0.0f;
  std::vector<FloorArea> avoided_;
};

}  // namespace larkspin
