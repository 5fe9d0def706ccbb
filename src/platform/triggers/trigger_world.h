#pragma once
// Finds the overlapping pairs of live trigger volumes every physics step and dispatches their
// enter and leave events.
//
// Detection runs first and writes the events into a buffer the world owns; dispatch reads the
// buffer afterwards. Handlers may therefore switch volumes, move or activate objects freely: the
// pair table is already settled for this step, and whatever they change is seen by the next step.
// An event whose volume was switched off by an earlier handler of the same step is not delivered,
// even if it has been switched on again, and components of an object that is no longer active are
// not called.
//
// A step's events go out in the order of their pairs, by lower volume id, then by higher. Each
// reaches the live components of the lower id's object first, then those of the other object, in
// the order they were added. Two volumes of the same object never pair.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/triggers/trigger_shape.h"

namespace larkspin {

class SceneObject;
class TriggerVolume;

class TriggerWorld {
 public:
  TriggerWorld() = default;
  TriggerWorld(const TriggerWorld&) = delete;
  TriggerWorld& operator=(const TriggerWorld&) = delete;

  void Register(TriggerVolume& volume);
  void Unregister(TriggerVolume& volume);
  // The volume stopped being live: its pairs are forgotten without leave events.
  void OnVolumeDisabled(TriggerVolume& volume);

  void Step();
  // Room for `volumes` registered volumes, their touching pairs and the sweep's lists, made now
  // so that volumes first switched on in play, and new peaks of pairs, grow nothing.
  void Reserve(std::size_t volumes);

  // The two volumes were touching at the last step and both have stayed live since.
  bool AreTouching(const TriggerVolume& a, const TriggerVolume& b) const;
  std::size_t PairCount() const { return pairs_.size(); }
  // Registered volumes, live or not.
  std::size_t VolumeCount() const { return sweep_.size(); }

 private:
  // A registered volume's world-aligned bounds at this step: its extent in x, and its centre and
  // half extents in y and z. The sweep list keeps the entries ordered by lowest x from one step
  // to the next, so re-sorting it is nearly free.
  struct SweepEntry {
    float MinZ() const { return centerYZ.y - halfYZ.y; }
    float MaxZ() const { return centerYZ.y + halfYZ.y; }

    float minX;
    float maxX;
    Vec2 centerYZ;
    Vec2 halfYZ;
    std::uint32_t id;
    bool kept;  // live and placed as it was at the last step
  };
  // Two touching volumes, keyed by their ids, lower first, with the generations both had when
  // the pair was found.
  struct Pair {
    std::uint64_t key;
    std::uint32_t lowGeneration;
    std::uint32_t highGeneration;
  };
  struct Event {
    Pair pair;
    bool enters;
  };
  // What a volume's placed shape was worked out from, so that a volume that has neither moved
  // nor changed keeps its shape from the last step.
  struct PlacedFrom {
    bool valid = false;
    std::uint32_t nodeVersion = 0;
    TriggerShape shape = TriggerShape::Box;
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    float radius = 0.0f;
    Vec3 alignedHalf{0.0f};
  };

  // A volume the sweep has passed, with what the sweep needs of it kept at hand.
  struct OpenEntry {
    float maxX;
    Vec2 centerYZ;
    Vec2 halfYZ;
    std::uint32_t id;
    std::uint32_t firstBand;
  };
  // The volumes behind the sweep in one band whose bounds still reach it, those kept since the
  // last step apart from the others: a kept volume is tested only against the others.
  struct OpenInBand {
    std::vector<OpenEntry> kept;
    std::vector<OpenEntry> moved;
  };
  // The floor cut across z into bands of equal depth; the sweep runs in each band on its own.
  struct Bands {
    float minZ = 0.0f;
    float inverseDepth = 0.0f;
    std::size_t count = 1;
    std::size_t Of(float z) const;
  };

  std::size_t PlaceVolumes();
  void SortSweep();
  Bands CutBands(std::size_t liveCount) const;
  void FindPairs(std::size_t liveCount);
  // Tests `a` against the volumes of `open` that meet it, in the band `band` it reaches from
  // `firstBand`, and lets go of those the sweep has passed.
  void SweepOpen(const SweepEntry& a, std::size_t firstBand, std::size_t band, std::vector<OpenEntry>& open);
  // The exact test of two volumes whose bounds meet.
  void TestPair(std::uint32_t a, std::uint32_t b);
  void SortFound();
  void CompareWithLastStep();
  void Dispatch();
  void Deliver(const Event& event, std::uint32_t receiverId, std::uint32_t otherId);
  bool IsCurrent(const Pair& pair) const;
  void ForgetPairsOf(std::uint32_t id);
  void ReservePairs(std::size_t volumes);

  std::vector<TriggerVolume*> volumes_;  // by id; none once unregistered
  // By id, what the sweep and the pair test read of each volume, kept side by side so that a
  // step walks the volumes themselves, scattered in memory, once and in the order they were made.
  std::vector<const SceneObject*> ownerById_;
  std::vector<std::uint32_t> generationById_;
  std::vector<PlacedShape> placed_;      // by id; this step's shapes of the live volumes
  std::vector<PlacedFrom> placedFrom_;   // by id
  std::vector<SweepEntry> placedBounds_;  // by id; this step's sweep entry of each volume
  std::vector<SweepEntry> sweep_;        // every registered volume; after sorting, live ones first
  // Only the first bands, as many as are in use, count.
  std::vector<OpenInBand> openInBand_;
  std::vector<Pair> pairs_;              // touching at the last step, by key
  std::vector<Pair> found_;              // this step's pairs, until compared with the last step's
  std::vector<Pair> sorting_;            // found_ being sorted
  std::vector<std::uint32_t> lowIdPlaces_;  // by id; sorting: where the pairs of each lower id go
  std::vector<Event> events_;
};

}  // namespace larkspin
