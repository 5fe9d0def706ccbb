#pragma once
// One thing the autoplay sets out to do: walk to a place and stay there until the game has done
// its part (the pick-up handed over, the station took its items, the notes were collected, the
// spot took the balance), or until nothing has changed there for `patience` seconds.

#include <cstdint>

#include "items/item_type.h"

namespace larkspin {

class ItemStackHolder;
class SceneObject;

enum class ErrandKind : std::uint8_t {
  Visit,    // step into a tutorial trigger
  Take,     // take up to `amount` items from a pick-up point's `stack`
  Unload,   // hand `item`s over at a loading station, whose input fills `stack`
  Collect,  // empty a money pad's `stack`
  Pay,      // pay the balance into an unlock spot
  Trash,    // throw everything carried into the bin
  Rest,     // stand still for `patience` seconds: nothing useful to do
};

struct Errand {
  ErrandKind kind = ErrandKind::Rest;
  // Where to go; none for Rest.
  SceneObject* place = nullptr;
  ItemType item = ItemType::Stone;
  std::int32_t amount = 0;
  const ItemStackHolder* stack = nullptr;
  float patience = 0.0f;
};

}  // namespace larkspin
