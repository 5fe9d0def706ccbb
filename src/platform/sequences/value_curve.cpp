/*
 * Builds keyframe curves and samples them by cubic Hermite interpolation. AddKey keeps keys_
 * sorted by time, and the binary search in Evaluate depends on that order. A static count, raised
 * by NoteLoaded, sets how much room copies reserve, so a curve has to be noted before the copies
 * meant to have room for it.
 */
#include "platform/sequences/value_curve.h"

#include <algorithm>

namespace larkspin {

namespace {

bool TimeBefore(float time, const Keyframe& key) { return time < key.time; }

}  // namespace

std::atomic<std::size_t> ValueCurve::mostKeysLoaded_{0};

ValueCurve::ValueCurve(const ValueCurve& other) {
  // Reserving before the assignment lets the vector fill the larger buffer; initializing keys_
  // straight from other would not ask for the extra room.
  ReserveForLoaded();
  keys_ = other.keys_;
}

ValueCurve& ValueCurve::operator=(const ValueCurve& other) {
  if (this == &other) return *this;
  ReserveForLoaded();
  keys_ = other.keys_;
  return *this;
}

void ValueCurve::NoteLoaded(const ValueCurve& curve) {
  std::size_t most = mostKeysLoaded_.load(std::memory_order_relaxed);
  // A failed exchange reloads most, so the loop ends once another thread has stored an equal or
  // larger count.
  while (curve.keys_.size() > most && !mostKeysLoaded_.compare_exchange_weak(most, curve.keys_.size())) {
  }
}

void ValueCurve::ReserveForLoaded() { keys_.reserve(mostKeysLoaded_.load(std::memory_order_relaxed)); }

ValueCurve ValueCurve::Constant(float startTime, float endTime, float value) {
  ValueCurve curve;
  curve.AddKey({startTime, value, 0.0f, 0.0f});
  curve.AddKey({endTime, value, 0.0f, 0.0f});
  return curve;
}

ValueCurve ValueCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  // Two keys at one time never form a segment, so their slope only has to be finite.
  const float slope =
      endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0.0f;
  ValueCurve curve;
  curve.AddKey({startTime, startValue, slope, slope});
  curve.AddKey({endTime, endValue, slope, slope});
  return curve;
}

void ValueCurve::AddKey(Keyframe key) {
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key.time, TimeBefore), key);
}

float ValueCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // next is the first key later than time. With keys at 0, 2 and 4, time 2 gives the key at 4, so
  // the segment starts at 2 with s = 0.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, TimeBefore);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;

  const Keyframe& left = *(next - 1);
  const Keyframe& right = *next;
  // left.time <= time < right.time, so the segment has a positive length.
  const float duration = right.time - left.time;
  const float s = (time - left.time) / duration;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per second while s runs from 0 to 1, hence the factor duration.
  return h00 * left.value + h10 * duration * left.outTangent + h01 * right.value +
         h11 * duration * right.inTangent;
}

}  // namespace larkspin
