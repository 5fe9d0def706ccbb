#pragma once
// A designer-set curve from a time to a value, such as a glow that swells and fades or a price
// that ramps with the day. Keys are joined by cubic Hermite segments and the curve holds the
// first and last key's value outside them.
//
// A copy keeps room for as many keys as the longest curve read from a scene file so far, so
// that handing an item a longer flight curve in play (a stack's, a station's) does not allocate.

#include <atomic>
#include <cstddef>
#include <vector>

namespace larkspin {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes in value per second, arriving at and leaving the key.
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  bool operator==(const Keyframe&) const = default;
};

class ValueCurve {
 public:
  ValueCurve() = default;
  ValueCurve(const ValueCurve& other);
  ValueCurve& operator=(const ValueCurve& other);
  ValueCurve(ValueCurve&&) noexcept = default;
  ValueCurve& operator=(ValueCurve&&) noexcept = default;

  // The scene loader tells of every curve it reads.
  static void NoteLoaded(const ValueCurve& curve);
  // Two flat keys holding `value` from startTime to endTime.
  static ValueCurve Constant(float startTime, float endTime, float value);
  // A straight ramp: both keys take the slope of the line as their tangents.
  static ValueCurve Linear(float startTime, float startValue, float endTime, float endValue);

  // Inserts in time order; a key at the time of an existing one goes after it, making a step.
  void AddKey(Keyframe key);
  // 0 with no keys. Does not allocate.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }

  bool operator==(const ValueCurve& other) const { return keys_ == other.keys_; }

 private:
  void ReserveForLoaded();

  static std::atomic<std::size_t> mostKeysLoaded_;
  std::vector<Keyframe> keys_;
};

}  // namespace larkspin
