/*
 * Gathers a scene's bins, trolley stacks, markers, player and floor box once, then checks them at
 * intervals and reports what stays wrong. AfterFrame is the way in: a scene it has not just been
 * looking at goes through Scan first, because the LookAt passes read the lists Scan fills. Those
 * lists hold plain pointers into the scene, so they are rebuilt when the scene changes. What the
 * passes remember between looks (astray_, inBins_ and each Marker's dueSince and reported) is what
 * keeps a lasting fault to one report and lets a fault that ended be reported again.
 */
#include "app/play_watch.h"

#include <algorithm>
#include <string>

#include "app/autoplay/floor_area.h"
#include "app/item_audit.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "items/kind_field.h"
#include "platform/ui/marker_canvas.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/core/scene_object.h"
#include "platform/services/services.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "production/trolley_controller.h"
#include "shop/customer_controller.h"
#include "ui/indicator_renderer_script.h"
#include "ui/indicator_ui.h"

namespace larkspin {

namespace {

// Room made during the scan so that ordinary looks need not grow the lists; a 65th entry still
// fits, at the price of an allocation.
constexpr std::size_t kReservedItems = 64;
// How far the player's centre may be outside a station's pad and its volume still touch it.
constexpr float kStandingReach = 0.3f;

// The comma goes in only once something has been written, so one stack gives its bare path and no
// stacks give an empty text.
std::string JoinPaths(const std::vector<const ItemStackHolder*>& stacks) {
  std::string joined;
  for (const ItemStackHolder* stack : stacks) {
    if (!joined.empty()) joined += ',';
    joined += stack->Object().Path();
  }
  return joined;
}

// Goes depth first, an object's own components before its children's. The visitor is passed by
// value and copied at each level, so it has to keep its results through references.
template <class Visit>
void ForEachComponent(const SceneObject& object, Visit visit) {
  for (const auto& component : object.Components()) visit(*component);
  for (const SceneNode* child : object.Node().Children()) ForEachComponent(child->Object(), visit);
}

// The stack's own indicator wins when it really is an IndicatorUI; otherwise the component is
// looked for on the indicatorUI object. Null when neither gives one.
const IndicatorUI* IndicatorOf(const ItemStackHolder& stack) {
  if (const auto* indicator = dynamic_cast<const IndicatorUI*>(stack.indicator)) return indicator;
  return stack.indicatorUI ? stack.indicatorUI->GetComponent<IndicatorUI>() : nullptr;
}

// The renderer's placement rule: in front of the camera and inside its area less half the
// marker's size. A marker that would be placed off screen is hidden by design.
bool OnScreen(const IndicatorUI& indicator, const MarkerRenderer& renderer) {
  const SceneCamera* camera = renderer.camera;
  if (!camera) return false;
  const Vec3 screen = camera->WorldToScreenPoint(indicator.Node().Position());
  if (screen.z < 0.0f) return false;
  // The area is given in the renderer's own space, so the screen point has to be brought there
  // before the two can be compared.
  const Vec3 point = renderer.Node().InverseTransformPoint({screen.x, screen.y, 0.0f});
  const UiRect area = renderer.Rect();
  // With an area from x = -400, 800 wide, and a marker 100 wide, the point may lie from -350 to
  // 350, both ends included.
  const float halfWidth = indicator.indicatorSize.width * 0.5f;
  const float halfHeight = indicator.indicatorSize.height * 0.5f;
  return point.x >= area.x + halfWidth && point.x <= area.x + area.width - halfWidth &&
         point.y >= area.y + halfHeight && point.y <= area.y + area.height - halfHeight;
}

// Every link must hold: a live, visible indicator, a visible renderer, and a canvas made for that
// renderer whose marker is active in the scene. An indicator that has no canvas yet counts as not
// drawn.
bool Drawn(const IndicatorUI& indicator, const MarkerRenderer& renderer) {
  if (!indicator.IsLive() || !indicator.visible || !renderer.visible) return false;
  const MarkerCanvas* canvas = indicator.CanvasFor(renderer);
  return canvas && canvas->marker && canvas->marker->ActiveInScene();
}

}  // namespace

// Scenes are told apart by address. A new one is scanned at once, but its first look still waits
// for next_, which carries over from the scene before.
void PlayWatch::AfterFrame(Scene& scene, double time) {
  if (&scene != scene_) {
    scene_ = &scene;
    Scan(scene);
    if (NamedPool::Instance()) ReportParts();
  }
  if (time < next_) return;
  // Counted from this frame, not from a fixed grid: a look at 1.10 makes the next one due at 1.35.
  next_ = time + kWatchInterval;
  LookAtItems();
  LookAtBins(time);
  LookAtMarkers(scene, time);
}

// Drops all that was remembered of the last scene before walking the new one, since the old
// pointers mean nothing here. Without a "Floor" object floor_ stays unknown and the astray check
// is skipped.
void PlayWatch::Scan(Scene& scene) {
  bins_.clear();
  trolleyLoads_.clear();
  trolleyTargets_.clear();
  markers_.clear();
  astray_.clear();
  inBins_.clear();
  astray_.reserve(kReservedItems);
  inBins_.reserve(kReservedItems);
  floor_ = {};
  player_ = nullptr;
  // The floor is a box whose top is the ground and whose edges are the walls' inner faces.
  if (const SceneObject* floor = scene.Find("Floor")) {
    const Vec3 centre = floor->Node().Position();
    // Takes the floor for an unrotated box of unit size before scaling. A centre at y = -0.5 with
    // scale 1 puts the top at 0; a centre at x = 2 with scale 10 puts the edges at -3 and 7.
    const Vec3 half = floor->Node().LossyScale() * 0.5f;
    floor_ = {true, centre.y + half.y, centre.x - half.x, centre.x + half.x, centre.z - half.z, centre.z + half.z};
  }
  // Stations and marked stacks are only collected during the walk and paired after it, because a
  // stack may be met before the station that decides its marker.
  std::vector<const MachineActivities*> stations;
  std::vector<const ItemStackHolder*> marked;
  for (const SceneNode* top : scene.RootNode().Children()) {
    ForEachComponent(top->Object(), [&](const Component& component) {
      if (const auto* bin = dynamic_cast<const TrashBin*>(&component)) {
        if (bin->itemStackHold) bins_.push_back(bin->itemStackHold);
      } else if (const auto* trolley = dynamic_cast<const TrolleyController*>(&component)) {
        if (trolley->trolleyStackHolderScript) trolleyLoads_.push_back(trolley->trolleyStackHolderScript);
        if (trolley->unloadStackHolderScript) trolleyTargets_.push_back(trolley->unloadStackHolderScript);
      } else if (const auto* station = dynamic_cast<const MachineActivities*>(&component)) {
        stations.push_back(station);
      } else if (const auto* player = dynamic_cast<const PlayerActivities*>(&component)) {
        player_ = &player->Object();
      } else if (const auto* stack = dynamic_cast<const ItemStackHolder*>(&component)) {
        if (stack->indicatorUI) marked.push_back(stack);
      }
    });
  }
  // A stack decides its own marker unless it is the output of a DiamondMachine station; then the
  // station's itemStackHold decides, and the marker is judged from the station's trigger volume.
  for (const ItemStackHolder* stack : marked) {
    Marker marker{stack, stack};
    for (const MachineActivities* station : stations) {
      if (station->outPutStack != stack || station->activity != ActivityType::DiamondMachine) continue;
      marker.decidedBy = station->itemStackHold;
      marker.judgedFrom = station->Object().GetComponent<TriggerVolume>();
    }
    // A station without an itemStackHold leaves nothing to decide by, so its marker is not
    // watched. This also lets LookAtMarkers use decidedBy without a null check.
    if (marker.decidedBy) markers_.push_back(marker);
  }
  seenInBins_.clear();
  seenInBins_.reserve(kReservedItems);
}

void PlayWatch::ReportParts() const {
  const std::string bins = JoinPaths(bins_);
  const std::string loads = JoinPaths(trolleyLoads_);
  const std::string targets = JoinPaths(trolleyTargets_);
  trace_.Report("shop_parts", {{"bins", bins}, {"trolley_loads", loads}, {"trolley_targets", targets}});
}

// Only x and z are compared, so the player's height does not matter. With no player or a volume
// that is not live the answer is no, and the marker is then not judged.
bool PlayWatch::PlayerStandsIn(const TriggerVolume& volume) const {
  if (!player_ || !volume.IsLive()) return false;
  const Vec3 at = player_->Node().Position();
  return Covers(AreaUnder(volume.PlacedInWorld(), kStandingReach), {at.x, at.z});
}

// There is no upper limit on height, so an item on top of a tall stack is fine. With the floor's
// top at 0, an item at y = -0.04 is within the slack and one at -0.06 is astray.
bool PlayWatch::IsAstray(const SceneObject& item) const {
  const Vec3 at = item.Node().Position();
  return at.y < floor_.top - kAstraySlack || at.x < floor_.minX - kAstraySlack ||
         at.x > floor_.maxX + kAstraySlack || at.z < floor_.minZ - kAstraySlack || at.z > floor_.maxZ + kAstraySlack;
}

void PlayWatch::LookAtItems() {
  const NamedPool* pool = NamedPool::Instance();
  if (!pool || !floor_.known) return;
  pool->ForEachCopy([&](const SceneObject& item) {
    const auto* collectable = item.GetComponent<ItemCollectable>();
    if (!collectable) return;
    const auto known = std::find(astray_.begin(), astray_.end(), &item);
    const bool carried = item.GetComponentInParent<CustomerController>() || item.GetComponentInParent<TrolleyController>();
    const bool astray = item.ActiveInScene() && !IsFlying(item, *collectable) && !carried && IsAstray(item);
    // Forgetting the item as soon as it is switched off, flying, carried or back in bounds is what
    // allows a new report if it strays again.
    if (!astray) {
      if (known != astray_.end()) astray_.erase(known);
      return;
    }
    if (known != astray_.end()) return;
    astray_.push_back(&item);
    const Vec3 at = item.Node().Position();
    const SceneObject* parent = item.Parent();
    const ItemStackHolder* stack = parent ? parent->GetComponent<ItemStackHolder>() : nullptr;
    const std::string where = stack ? stack->Object().Path() : std::string("none");
    trace_.Report("item_astray", {{"item", item.Name()},
                                  KindField("kind", collectable->Item),
                                  {"x", static_cast<double>(at.x)},
                                  {"y", static_cast<double>(at.y)},
                                  {"z", static_cast<double>(at.z)},
                                  {"stack", where}});
  });
}

// Rebuilds the list of items in bins on each look. Only direct children of a bin's stack count,
// and an item that is gone or switched off is simply not carried over, so its time starts afresh
// if it returns.
void PlayWatch::LookAtBins(double time) {
  // What is in a bin now; the times carry over from the last look.
  seenInBins_.clear();
  for (const ItemStackHolder* bin : bins_) {
    for (const SceneNode* child : bin->Node().Children()) {
      const SceneObject& item = child->Object();
      if (!item.ActiveSelf() || !item.GetComponent<ItemCollectable>()) continue;
      // Matched by item alone, so an item that changes bins between two looks keeps its time.
      const auto before = std::find_if(inBins_.begin(), inBins_.end(), [&](const Since& s) { return s.item == &item; });
      Since seen = before != inBins_.end() ? *before : Since{&item, time, false};
      // An item first seen at 10.0 is reported by the first look at or after 12.0, and the flag
      // then travels with it from look to look.
      if (!seen.reported && time - seen.since >= kBinGrace) {
        seen.reported = true;
        const std::string itemPath = item.Path();
        const std::string binPath = bin->Object().Path();
        trace_.Report("bin_stuck", {{"item", itemPath}, {"bin", binPath}});
      }
      seenInBins_.push_back(seen);
    }
  }
  // Swapping keeps the storage of both lists in use, which is why Scan reserves room in both.
  inBins_.swap(seenInBins_);
}

// Times how long each marker has been due without being drawn. With no markers the renderer is not
// even looked up, and with no renderer no marker counts as missing.
void PlayWatch::LookAtMarkers(Scene& scene, double time) {
  IndicatorRendererScript* holder = markers_.empty() ? nullptr : IndicatorRendererScript::Instacne(scene);
  const MarkerRenderer* renderer = holder ? holder->indicatorRenderer : nullptr;
  for (Marker& marker : markers_) {
    const IndicatorUI* indicator = IndicatorOf(*marker.stack);
    // The null checks on renderer and indicator must stay first, since OnScreen and Drawn at the
    // end take both by reference.
    const bool missing = renderer && indicator && marker.stack->IsLive() && marker.decidedBy->IsLive() &&
                     marker.decidedBy->IsStackFull() &&
                     (!marker.judgedFrom || PlayerStandsIn(*marker.judgedFrom)) && OnScreen(*indicator, *renderer) &&
                     !Drawn(*indicator, *renderer);
    // One look at which any condition fails clears the time and the flag, so the grace must be
    // filled by looks in a row.
    if (!missing) {
      marker.dueSince = -1.0;
      marker.reported = false;
      continue;
    }
    // A marker first found missing at 5.0 is passed over at 5.25 and reported at 5.5, with 5.0 as
    // its "since".
    if (marker.dueSince < 0.0) marker.dueSince = time;
    if (marker.reported || time - marker.dueSince < kMarkerGrace) continue;
    marker.reported = true;
    const std::string path = marker.stack->Object().Path();
    trace_.Report("marker_missing", {{"stack", path}, {"since", marker.dueSince}});
  }
}

}  // namespace larkspin
