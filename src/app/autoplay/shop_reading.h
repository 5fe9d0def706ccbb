#pragma once
// The autoplay's view of the shop at one moment, read through the game's public operations only:
// what the player carries, how much more each loading station would take, what the tables lack,
// the balance and the unlock spot in play. Nothing here changes the game.

#include <array>
#include <cstdint>
#include <optional>

#include "items/item_type.h"

namespace larkspin {

class ItemStackHolder;
class ItemUnlocker;
class MachineActivities;
struct ShopParts;

struct KindCounts {
  std::array<std::int32_t, 4> byKind{};
  std::int32_t total = 0;

  std::int32_t Of(ItemType kind) const { return byKind[static_cast<std::size_t>(kind)]; }
};

KindCounts CountKinds(const ItemStackHolder& stack);
// What a pick-up point would hand over next: the top item's kind; none for an empty stack.
std::optional<ItemType> TopKind(const ItemStackHolder& stack);

class ShopReading {
 public:
  ShopReading(const ShopParts& parts, const ItemStackHolder& back);

  const ShopParts& Parts() const { return parts_; }
  const KindCounts& Back() const { return back_; }
  std::int32_t FreeOnBack() const { return free_; }

  // How many more items of its kind the station would take from the player now: its input pile's
  // free places for the press, the table's free places, and for a ring or crown machine the
  // output places not yet promised to a diamond inside. 0 out of play or without its stacks.
  std::int32_t Room(const MachineActivities& station) const;
  // Room over the stations in play that take `kind`, less what the player already carries of it.
  std::int32_t SinkRoom(ItemType kind) const;
  // Whether any station in play takes `kind` at all, room or not.
  bool AnyStationTakes(ItemType kind) const;
  // Whether unlocking what the spot in play opens brings a station that takes `kind`: the
  // tutorial has the player take diamonds before there is a table for them.
  bool NextUnlockTakes(ItemType kind) const;
  // Free places on the tables of `kind`, and what their customers await, that no jewel on its
  // way will fill: those in the machines' outputs, those being made, those on the player's back.
  std::int32_t JewelLack(ItemType kind) const;
  // Jewels of `kind` the customers on the floor still want, less those already on its tables: a
  // table with a queue waiting on it lacks more than its free places show, and the longer the
  // queue grows the sooner its line is stocked, so no line's customers wait for ever.
  std::int32_t Awaited(ItemType kind) const;
  // What the line behind a station lacks: a table's free places and what its customers await, or
  // the lack of the tables that a machine's product goes to; 0 for the press.
  std::int32_t LackBehind(const MachineActivities& station) const;
  std::int32_t Balance() const;
  // The unlock spot in play; none once the chain is done.
  const ItemUnlocker* ShownSpot() const;

 private:
  const ShopParts& parts_;
  KindCounts back_;
  std::int32_t free_ = 0;
};

}  // namespace larkspin
