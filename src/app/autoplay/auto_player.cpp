/*
 * Plays the game by itself as a cycle of three phases: choose an errand, walk to its place, stay
 * until it is over. Update drives the cycle and starts over when it is handed a different scene.
 * The outcome of each walk or stay goes back to chooser_, which picks the next errand. The phases
 * rely on rig_ and back_, so none runs until FindPlayer has found both.
 */
#include "app/autoplay/auto_player.h"

#include "app/autoplay/shop_reading.h"
#include "platform/triggers/character_mover.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "tutorial/tutorial_trigger.h"

namespace larkspin {

namespace {

constexpr std::size_t kReservedAvoided = 64;

}  // namespace

AutoPlayer::AutoPlayer() { avoided_.reserve(kReservedAvoided); }

void AutoPlayer::Update(Scene& scene) {
  if (&scene != scene_) StartOver(scene);
  // Once back_ is found the search stops until the scene changes; until then it is repeated at
  // each Update.
  if (!back_ && !FindPlayer(scene)) return;
  const float now = scene.Time();
  // Separate ifs, not a switch: a phase that moves forward lets the next one run in the same
  // Update.
  if (phase_ == Phase::Choosing) Choose(now);
  if (phase_ == Phase::Walking) Walk(scene, now);
  if (phase_ == Phase::Staying) Stay(now);
}

void AutoPlayer::StartOver(Scene& scene) {
  scene_ = &scene;
  parts_.Scan(scene);
  rig_.reset();
  back_ = nullptr;
  chooser_.Reset();
  phase_ = Phase::Choosing;
  if (avoided_.capacity() < parts_.errandVolumes.size()) avoided_.reserve(parts_.errandVolumes.size());
}

bool AutoPlayer::FindPlayer(Scene& scene) {
  rig_ = FindPlayerRig(scene);
  if (!rig_) return false;
  const auto* activities = rig_->Node().Object().GetComponent<PlayerActivities>();
  back_ = activities ? activities->itemStackHold : nullptr;
  return back_ != nullptr;
}

void AutoPlayer::Choose(float now) {
  const ShopReading shop(parts_, *back_);
  errand_ = chooser_.Choose(shop, rig_->FloorPosition(), now);
  // With nowhere to go the player stands still, and progress_ decides when to choose again.
  if (!errand_.place) {
    rig_->stick->Release();
    progress_.Begin(errand_, shop, now);
    phase_ = Phase::Staying;
    return;
  }
  CollectAvoided(*errand_.place);
  steerer_.Start(*errand_.place);
  walkStarted_ = now;
  phase_ = Phase::Walking;
}

void AutoPlayer::Walk(Scene& scene, float now) {
  // A place can become inactive during the walk; the steerer is then not asked, and the place is
  // not marked fruitless below.
  const bool gone = !errand_.place->ActiveInScene();
  const WalkState state = gone ? WalkState::NoWay : steerer_.Update(scene, *rig_, avoided_);
  // The time limit only ends a walk still under way; an arrival after kLongestWalk still counts.
  if (state == WalkState::Walking && now - walkStarted_ <= kLongestWalk) return;
  if (state == WalkState::Arrived) {
    if (errand_.kind == ErrandKind::Visit) {
      if (const auto* trigger = errand_.place->GetComponent<TutorialTrigger>()) chooser_.Visited(*trigger);
    }
    progress_.Begin(errand_, ShopReading(parts_, *back_), now);
    phase_ = Phase::Staying;
    return;
  }
  steerer_.Stop(*rig_);
  if (!gone) chooser_.Fruitless(*errand_.place, now, kRestAfterNoWay);
  phase_ = Phase::Choosing;
}

void AutoPlayer::Stay(float now) {
  if (!progress_.IsOver(ShopReading(parts_, *back_), now)) return;
  // A visit counts as fruitful even without progress, since arriving was its purpose.
  if (progress_.MadeProgress() || errand_.kind == ErrandKind::Visit) {
    chooser_.Fruitful(errand_.place, now);
  } else if (errand_.place) {
    chooser_.Fruitless(*errand_.place, now, kRestAfterNothing);
  }
  phase_ = Phase::Choosing;
}

void AutoPlayer::CollectAvoided(const SceneObject& target) {
  avoided_.clear();
  const float clearance = rig_->volume ? AlignedHalfExtents(rig_->volume->PlacedInWorld()).x : rig_->mover->radius;
  for (const TriggerVolume* volume : parts_.errandVolumes) {
    // The target must be left out, or the walk would be steered around its own goal.
    if (!volume->IsLive() || &volume->Object() == &target) continue;
    avoided_.push_back(AreaUnder(volume->PlacedInWorld(), clearance));
  }
}

}  // namespace larkspin
