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
#include "platform/trigger_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene_object.h"
#include "platform/trigger_volume.h"

namespace larkspin {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();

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
  placed_.emplace_back();
  sweep_.push_back({kFar, -kFar, Vec2(0.0f), Vec2(0.0f), volume.id_});
}

void TriggerWorld::Unregister(TriggerVolume& volume) {
  const std::uint32_t id = volume.id_;
  volumes_[id] = nullptr;
  sweep_.erase(std::find_if(sweep_.begin(), sweep_.end(),
                            [id](const SweepEntry& entry) { return entry.id == id; }));
  ForgetPairsOf(id);
  volume.id_ = UINT32_MAX;
}

void TriggerWorld::OnVolumeDisabled(TriggerVolume& volume) { ForgetPairsOf(volume.id_); }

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

void TriggerWorld::Step() {
  const std::size_t liveCount = PlaceVolumes();
  SortSweep();
  FindPairs(liveCount);
  CompareWithLastStep();
  Dispatch();
}

// Volumes that are not live sort to the end of the sweep, out of reach of the live ones.
std::size_t TriggerWorld::PlaceVolumes() {
  std::size_t liveCount = 0;
  for (SweepEntry& entry : sweep_) {
    const TriggerVolume& volume = *volumes_[entry.id];
    if (!volume.IsLive()) {
      entry.minX = kFar;
      entry.maxX = -kFar;
      continue;
    }
    PlacedShape& placed = placed_[entry.id];
    placed = volume.PlacedInWorld();
    const Vec3 half = AlignedHalfExtents(placed);
    entry.minX = placed.center.x - half.x;
    entry.maxX = placed.center.x + half.x;
    entry.centerYZ = {placed.center.y, placed.center.z};
    entry.halfYZ = {half.y, half.z};
    ++liveCount;
  }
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

void TriggerWorld::FindPairs(std::size_t liveCount) {
  found_.clear();
  for (std::size_t i = 0; i < liveCount; ++i) {
    const SweepEntry& a = sweep_[i];
    for (std::size_t j = i + 1; j < liveCount && sweep_[j].minX <= a.maxX; ++j) {
      const SweepEntry& b = sweep_[j];
      // The bounds meet in y and z when neither gap is positive: a single, rarely taken branch,
      // where testing the four faces one by one branches unpredictably.
      const Vec2 apart = a.centerYZ - b.centerYZ;
      const Vec2 reach = a.halfYZ + b.halfYZ;
      if (std::max(std::abs(apart.x) - reach.x, std::abs(apart.y) - reach.y) > 0.0f) continue;
      const TriggerVolume& volumeA = *volumes_[a.id];
      const TriggerVolume& volumeB = *volumes_[b.id];
      if (&volumeA.Object() == &volumeB.Object()) continue;
      if (!Overlap(placed_[a.id], placed_[b.id])) continue;
      const TriggerVolume& low = a.id < b.id ? volumeA : volumeB;
      const TriggerVolume& high = a.id < b.id ? volumeB : volumeA;
      found_.push_back({KeyOf(a.id, b.id), low.generation_, high.generation_});
    }
  }
  std::sort(found_.begin(), found_.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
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
