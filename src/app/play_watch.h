#pragma once
// Looks at the running shop every kWatchInterval game seconds for what a trace of events cannot
// show, and reports each fault once, when it starts (larkspin_playcheck reads them back):
//   shop_parts      when a scene with a pool is first looked at: bins (the bins' stacks),
//                   trolley_loads and trolley_targets (each trolley's own load and the stack it
//                   unloads into), stack paths joined by ','
//   item_astray     item, kind, x, y, z, stack (its stack's path, or "none"): a switched-on item
//                   at rest (not flying, item_audit.h) below the floor's top or outside its edges, by more than
//                   kAstraySlack. Items carried by a customer or a trolley are left out: both
//                   walk or ride through the walls on their way in or out;
//   bin_stuck       item, bin: an item has stayed switched on in a bin's stack for kBinGrace;
//                   a tossed item reaches the bin's inner volume well within that;
//   marker_missing  stack, since: the stack's "max" marker has been due for kMarkerGrace
//                   while its place was on screen, and its marker is not drawn. It is due when
//                   the stack that decides it is full: the player's back and a machine's output
//                   stack for themselves, the press's output stack by the press's input pile.
//                   That last one is judged only while the player stands at the press's station,
//                   which refreshes it on every pass: away from it the output's pick-up point
//                   hides it whenever it hands over a diamond, full input pile or not.
// Looking allocates nothing once the watch has its lists; a report builds its paths.

#include <vector>

namespace larkspin {

class EventReporter;
class ItemStackHolder;
class Scene;
class SceneObject;
class TriggerVolume;

inline constexpr double kWatchInterval = 0.25;
inline constexpr float kAstraySlack = 0.05f;
inline constexpr double kBinGrace = 2.0;
inline constexpr double kMarkerGrace = 0.5;

class PlayWatch {
 public:
  explicit PlayWatch(EventReporter& trace) : trace_(trace) {}

  // After the frame that ended at `time`; looks when a look is due.
  void AfterFrame(Scene& scene, double time);

 private:
  struct Floor {
    bool known = false;
    float top = 0.0f;
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  };
  struct Marker {
    const ItemStackHolder* stack = nullptr;
    // The stack whose fullness makes the marker due.
    const ItemStackHolder* decidedBy = nullptr;
    // The volume the player must stand in for the marker to be judged; none: judged anywhere.
    const TriggerVolume* judgedFrom = nullptr;
    // Since when it has been due, on screen and not drawn; negative while it is not.
    double dueSince = -1.0;
    bool reported = false;
  };
  struct Since {
    const SceneObject* item = nullptr;
    double since = 0.0;
    bool reported = false;
  };

  void Scan(Scene& scene);
  void ReportParts() const;
  void LookAtItems();
  void LookAtBins(double time);
  void LookAtMarkers(Scene& scene, double time);
  bool IsAstray(const SceneObject& item) const;
  bool PlayerStandsIn(const TriggerVolume& volume) const;

  EventReporter& trace_;
  const Scene* scene_ = nullptr;
  double next_ = 0.0;
  Floor floor_;
  std::vector<const ItemStackHolder*> bins_;
  std::vector<const ItemStackHolder*> trolleyLoads_;
  std::vector<const ItemStackHolder*> trolleyTargets_;
  std::vector<Marker> markers_;
  const SceneObject* player_ = nullptr;
  // Items reported astray and not yet back, and items seen in a bin.
  std::vector<const SceneObject*> astray_;
  std::vector<Since> inBins_;
  std::vector<Since> seenInBins_;
};

}  // namespace larkspin
