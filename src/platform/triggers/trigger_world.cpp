// Pairs are kept by volume id, never by pointer, in a vector sorted by key; a step finds the
// current pairs into a second vector, sorts it, walks both in step to emit enters (new keys) and
// leaves (keys gone), then swaps the two. The table only ever holds pairs of volumes that have
// stayed live since the pair was found: switching a volume off or destroying it erases its pairs
// at once, so they vanish without a leave and come back as entries. The generations stored with
// a pair are those of its volumes when it was found; an event carries its pair, so dispatch can
// tell that a handler earlier in the step switched one of them off, even if it is back on.
//
// Ids are handed out in registration order and never reused, which keeps the event order
// reproducible and means a stale id can never name a newer volume.
//
// Most volumes of a shop stand still. A volume's placed shape is worked out again only when its
// node has moved (the node's placement version) or its own fields have changed, and the sweep
// skips pairs of two volumes that both stayed as they were: the last step's pairs of those are
// carried over as they are.
#include "platform/triggers/trigger_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

// A band a couple of volumes deep keeps most volumes in one or two bands; a band of only a few
// volumes costs more in bookkeeping than it saves.
constexpr float kBandDepthInExtents = 2.0f;
constexpr std::size_t kVolumesPerBand = 16;
constexpr std::size_t kMaxBands = 1024;
// The sweep's lists of the first bands are given room before play, each for every volume of a
// shop-sized floor; on a larger floor a band's list may still grow at a new peak.
constexpr std::size_t kReservedBands = 32;
constexpr std::size_t kReservedBandRoom = 1024;

std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  const std::uint64_t low = std::min(a, b);
  const std::uint64_t high = std::max(a, b);
  return low << 32 | high;
}

std::uint32_t LowId(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t HighId(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace

void TriggerWorld::Register(TriggerVolume& volume) {
  volume.id_ = static_cast<std::uint32_t>(volumes_.size());
  volumes_.push_back(&volume);
  ownerById_.push_back(&volume.Object());
  generationById_.push_back(volume.generation_);
  placed_.emplace_back();
  placedFrom_.emplace_back();
  lowIdPlaces_.push_back(0);
  const SweepEntry unplaced{kFar, -kFar, Vec2(0.0f), Vec2(0.0f), volume.id_, false};
  placedBounds_.push_back(unplaced);
  sweep_.push_back(unplaced);
}

void TriggerWorld::Unregister(TriggerVolume& volume) {
  const std::uint32_t id = volume.id_;
  volumes_[id] = nullptr;
  sweep_.erase(std::find_if(sweep_.begin(), sweep_.end(),
                            [id](const SweepEntry& entry) { return entry.id == id; }));
  ForgetPairsOf(id);
  volume.id_ = UINT32_MAX;
}

// Its pairs are gone, so the last step's answers no longer hold for it.
void TriggerWorld::OnVolumeDisabled(TriggerVolume& volume) {
  placedFrom_[volume.id_].valid = false;
  generationById_[volume.id_] = volume.generation_;
  ForgetPairsOf(volume.id_);
}

void TriggerWorld::ForgetPairsOf(std::uint32_t id) {
  std::erase_if(pairs_, [id](const Pair& pair) {
    return LowId(pair.key) == id || HighId(pair.key) == id;
  });
}

bool TriggerWorld::AreTouching(const TriggerVolume& a, const TriggerVolume& b) const {
  if (a.id_ == UINT32_MAX || b.id_ == UINT32_MAX || a.id_ == b.id_) return false;
  const std::uint64_t key = KeyOf(a.id_, b.id_);
  const auto found = std::lower_bound(
      pairs_.begin(), pairs_.end(), key,
      [](const Pair& pair, std::uint64_t wanted) { return pair.key < wanted; });
  return found != pairs_.end() && found->key == key;
}

void TriggerWorld::Reserve(std::size_t volumes) {
  volumes_.reserve(volumes);
  ownerById_.reserve(volumes);
  generationById_.reserve(volumes);
  placed_.reserve(volumes);
  placedFrom_.reserve(volumes);
  lowIdPlaces_.reserve(volumes);
  placedBounds_.reserve(volumes);
  sweep_.reserve(volumes);
  ReservePairs(volumes);
  const std::size_t bands = std::min({kReservedBands, kMaxBands, std::max<std::size_t>(1, volumes / kVolumesPerBand)});
  if (openInBand_.size() < bands) openInBand_.resize(bands);
  const std::size_t room = std::min(volumes, kReservedBandRoom);
  for (OpenInBand& band : openInBand_) {
    band.kept.reserve(room);
    band.moved.reserve(room);
  }
}

// Room for twice as many touching pairs as there are volumes.
void TriggerWorld::ReservePairs(std::size_t volumes) {
  const std::size_t room = 2 * volumes;
  pairs_.reserve(room);
  found_.reserve(room);
  sorting_.reserve(room);
  events_.reserve(room);
}

void TriggerWorld::Step() {
  // Made before the step while no list is being walked, so that a new peak of pairs in play
  // grows nothing.
  if (found_.capacity() < volumes_.size()) ReservePairs(volumes_.size());
  const std::size_t liveCount = PlaceVolumes();
  SortSweep();
  FindPairs(liveCount);
  CompareWithLastStep();
  Dispatch();
}

// Volumes that are not live sort to the end of the sweep, out of reach of the live ones. The
// volumes are read in id order, the order they were made in and most likely lie in memory; the
// sweep then takes its entries from the compact table by id.
std::size_t TriggerWorld::PlaceVolumes() {
  std::size_t liveCount = 0;
  for (std::uint32_t id = 0; id < volumes_.size(); ++id) {
    const TriggerVolume* volume = volumes_[id];
    if (!volume) continue;
    SweepEntry& entry = placedBounds_[id];
    if (!volume->IsLive()) {
      entry.minX = kFar;
      entry.maxX = -kFar;
      entry.kept = false;
      continue;
    }
    PlacedShape& placed = placed_[id];
    PlacedFrom& from = placedFrom_[id];
    const std::uint32_t nodeVersion = volume->Node().PlacementVersion();
    entry.kept = from.valid && from.nodeVersion == nodeVersion && from.shape == volume->shape &&
                 from.center == volume->center && from.size == volume->size &&
                 from.radius == volume->radius;
    if (entry.kept) {
      ++liveCount;
      continue;
    }
    placed = volume->PlacedInWorld();
    // Read after placing, when the node's placement has just been read.
    from = {true, volume->Node().PlacementVersion(), volume->shape, volume->center, volume->size,
            volume->radius, AlignedHalfExtents(placed)};
    const Vec3 half = from.alignedHalf;
    entry.minX = placed.center.x - half.x;
    entry.maxX = placed.center.x + half.x;
    entry.centerYZ = {placed.center.y, placed.center.z};
    entry.halfYZ = {half.y, half.z};
    ++liveCount;
  }
  for (SweepEntry& entry : sweep_) entry = placedBounds_[entry.id];
  return liveCount;
}

// Insertion sort: volumes move little between steps, so the list is all but sorted already.
void TriggerWorld::SortSweep() {
  for (std::size_t i = 1; i < sweep_.size(); ++i) {
    const SweepEntry entry = sweep_[i];
    std::size_t j = i;
    for (; j > 0 && sweep_[j - 1].minX > entry.minX; --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = entry;
  }
}

// One sweep along x would test each volume against all those it meets in x anywhere across the
// floor, a number that grows with the floor's depth. Cut across z into bands, each band is swept
// on its own and a volume meets only its near neighbours. A volume sits in every band it reaches;
// a pair sharing several is tested only in the band of the larger of their lowest z, the first
// band both reach.
TriggerWorld::Bands TriggerWorld::CutBands(std::size_t liveCount) const {
  Bands bands;
  if (liveCount < 2 * kVolumesPerBand) return bands;
  float minZ = kFar;
  float maxZ = -kFar;
  float extents = 0.0f;
  for (std::size_t i = 0; i < liveCount; ++i) {
    minZ = std::min(minZ, sweep_[i].MinZ());
    maxZ = std::max(maxZ, sweep_[i].MaxZ());
    extents += 2.0f * sweep_[i].halfYZ.y;
  }
  const float depth = maxZ - minZ;
  const float bandDepth = kBandDepthInExtents * extents / static_cast<float>(liveCount);
  if (!std::isfinite(depth) || !(depth > 0.0f) || !(bandDepth > 0.0f)) return bands;
  const float most = static_cast<float>(std::min(kMaxBands, liveCount / kVolumesPerBand));
  bands.count = static_cast<std::size_t>(std::clamp(depth / bandDepth, 1.0f, most));
  bands.minZ = minZ;
  bands.inverseDepth = static_cast<float>(bands.count) / depth;
  return bands;
}

std::size_t TriggerWorld::Bands::Of(float z) const {
  const float band = (z - minZ) * inverseDepth;
  if (!(band > 0.0f)) return 0;
  return std::min(count - 1, static_cast<std::size_t>(std::min(band, static_cast<float>(count))));
}

void TriggerWorld::FindPairs(std::size_t liveCount) {
  found_.clear();
  const Bands bands = CutBands(liveCount);
  if (openInBand_.size() < bands.count) openInBand_.resize(bands.count);
  for (std::size_t band = 0; band < bands.count; ++band) {
    openInBand_[band].kept.clear();
    openInBand_[band].moved.clear();
  }
  for (std::size_t i = 0; i < liveCount; ++i) {
    const SweepEntry& a = sweep_[i];
    const std::size_t firstBand = bands.Of(a.MinZ());
    const std::size_t lastBand = bands.Of(a.MaxZ());
    for (std::size_t band = firstBand; band <= lastBand; ++band) {
      OpenInBand& open = openInBand_[band];
      SweepOpen(a, firstBand, band, open.moved);
      if (!a.kept) SweepOpen(a, firstBand, band, open.kept);
      (a.kept ? open.kept : open.moved)
          .push_back({a.maxX, a.centerYZ, a.halfYZ, a.id, static_cast<std::uint32_t>(firstBand)});
    }
  }
  // Two volumes kept since the last step were tested then, and touched exactly when they were
  // paired: a volume switched off since has lost its pairs and does not count as kept.
  for (const Pair& pair : pairs_)
    if (placedBounds_[LowId(pair.key)].kept && placedBounds_[HighId(pair.key)].kept) found_.push_back(pair);
  SortFound();
}

void TriggerWorld::SweepOpen(const SweepEntry& a, std::size_t firstBand, std::size_t band,
                             std::vector<OpenEntry>& open) {
  std::size_t stillOpen = 0;
  for (std::size_t k = 0; k < open.size(); ++k) {
    // Entries sorted by lowest x: one that ends before `a` starts ends before all the rest.
    if (open[k].maxX < a.minX) continue;
    if (stillOpen != k) open[stillOpen] = open[k];
    const OpenEntry& b = open[stillOpen++];
    if (band != std::max<std::size_t>(firstBand, b.firstBand)) continue;
    // The bounds meet in y and z when neither gap is positive: a single, rarely taken branch,
    // where testing the four faces one by one branches unpredictably.
    const Vec2 apart = a.centerYZ - b.centerYZ;
    const Vec2 reach = a.halfYZ + b.halfYZ;
    if (std::max(std::abs(apart.x) - reach.x, std::abs(apart.y) - reach.y) > 0.0f) continue;
    TestPair(a.id, b.id);
  }
  open.resize(stillOpen);
}

void TriggerWorld::TestPair(std::uint32_t a, std::uint32_t b) {
  if (ownerById_[a] == ownerById_[b] || !Overlap(placed_[a], placed_[b])) return;
  const std::uint32_t low = std::min(a, b);
  const std::uint32_t high = std::max(a, b);
  found_.push_back({KeyOf(a, b), generationById_[low], generationById_[high]});
}

// By key: counted out by lower id first, after which the few pairs of each lower id are sorted in
// place. A comparison sort of the whole list cost a fifth of a busy step.
void TriggerWorld::SortFound() {
  std::fill(lowIdPlaces_.begin(), lowIdPlaces_.end(), 0);
  for (const Pair& pair : found_) ++lowIdPlaces_[LowId(pair.key)];
  std::uint32_t end = 0;
  for (std::uint32_t& count : lowIdPlaces_) count = end += count;
  sorting_.resize(found_.size());
  for (auto pair = found_.crbegin(); pair != found_.crend(); ++pair)
    sorting_[--lowIdPlaces_[LowId(pair->key)]] = *pair;
  for (std::size_t i = 1; i < sorting_.size(); ++i) {
    const Pair pair = sorting_[i];
    std::size_t j = i;
    for (; j > 0 && sorting_[j - 1].key > pair.key; --j) sorting_[j] = sorting_[j - 1];
    sorting_[j] = pair;
  }
  found_.swap(sorting_);
}

void TriggerWorld::CompareWithLastStep() {
  events_.clear();
  auto last = pairs_.cbegin();
  auto now = found_.cbegin();
  while (last != pairs_.cend() || now != found_.cend()) {
    if (now == found_.cend() || (last != pairs_.cend() && last->key < now->key)) {
      events_.push_back({*last++, false});
    } else if (last == pairs_.cend() || now->key < last->key) {
      events_.push_back({*now++, true});
    } else {
      ++last;
      ++now;
    }
  }
  pairs_.swap(found_);
}

void TriggerWorld::Dispatch() {
  for (const Event& event : events_) {
    Deliver(event, LowId(event.pair.key), HighId(event.pair.key));
    Deliver(event, HighId(event.pair.key), LowId(event.pair.key));
  }
}

void TriggerWorld::Deliver(const Event& event, std::uint32_t receiverId, std::uint32_t otherId) {
  if (!IsCurrent(event.pair)) return;
  const SceneObject& object = volumes_[receiverId]->Object();
  // By index: a handler may add components.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component& component = *object.Components()[i];
    if (!component.IsLive()) continue;
    TriggerVolume& other = *volumes_[otherId];
    if (event.enters)
      component.OnTriggerEnter(other);
    else
      component.OnTriggerLeave(other);
    if (!IsCurrent(event.pair)) return;  // the handler switched one of the volumes off
  }
}

bool TriggerWorld::IsCurrent(const Pair& pair) const {
  const TriggerVolume* low = volumes_[LowId(pair.key)];
  const TriggerVolume* high = volumes_[HighId(pair.key)];
  return low && high && low->IsLive() && high->IsLive() &&
         low->generation_ == pair.lowGeneration && high->generation_ == pair.highGeneration;
}

}  // namespace larkspin
