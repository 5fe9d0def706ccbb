#pragma once
// Watches an errand once the player stands at its place, and says when it is over: when it got
// what it came for, or when what it watches has not changed for the errand's patience. The
// clock starts kFirstWait after arriving, because pick-ups and stations let a player stand a
// moment before anything moves.

#include <cstdint>

#include "app/autoplay/errand.h"
#include "app/autoplay/shop_reading.h"

namespace larkspin {

class ErrandProgress {
 public:
  static constexpr float kFirstWait = 0.4f;

  void Begin(const Errand& errand, const ShopReading& shop, float now);
  bool IsOver(const ShopReading& shop, float now);
  // Whether what it watched changed at all since Begin.
  bool MadeProgress() const { return progressed_; }
  const Errand& Current() const { return errand_; }

 private:
  // The one number whose change is progress for this kind of errand.
  std::int32_t Watched(const ShopReading& shop) const;
  bool Achieved(const ShopReading& shop, float now) const;

  Errand errand_;
  float arrivedAt_ = 0.0f;
  float changedAt_ = 0.0f;
  std::int32_t backAtStart_ = 0;
  std::int32_t watched_ = 0;
  bool progressed_ = false;
};

}  // namespace larkspin
