#pragma once
// What the autoplay finds in a shop scene, once, when the scene starts: every loading station,
// converter, pick-up point, money pad, trash bin, unlock spot and tutorial trigger, active or not
// (an unlock activates what was there all along), and the managers it reads the balance and the
// tutorial from. Scene objects are never freed during play, so the pointers hold for the life of
// the scene; whether a part is in play is asked of it each time.

#include <cstdint>
#include <optional>
#include <vector>

#include "items/item_type.h"

namespace larkspin {

class CashManager;
class CollectMoneyTrigger;
class ContainerTrigger;
class Converter;
class DemandManager;
class GameTutorialScript;
class InventoryManager;
class ItemUnlocker;
class MachineActivities;
class Scene;
class SceneNode;
class SceneObject;
class TrashBin;
class TriggerVolume;
class TutorialTrigger;

struct ShopParts {
  std::vector<MachineActivities*> stations;
  std::vector<Converter*> converters;
  std::vector<ContainerTrigger*> pickUps;
  std::vector<CollectMoneyTrigger*> moneyPads;
  std::vector<TrashBin*> bins;
  std::vector<ItemUnlocker*> spots;
  std::vector<TutorialTrigger*> tutorialTriggers;
  // The volumes of the stations, pick-ups, pads, bins and spots: passing through one acts on the
  // player, so walks keep out of those they are not going to.
  std::vector<const TriggerVolume*> errandVolumes;
  CashManager* cash = nullptr;
  GameTutorialScript* tutorial = nullptr;
  InventoryManager* inventory = nullptr;
  // The spawner, whose customers on the floor say what the tables will be asked for.
  const DemandManager* customers = nullptr;

  void Scan(Scene& scene);
  // The balance the cash counter shows; none in a scene without a cash manager.
  std::optional<std::int32_t> Balance() const;
  // What the machine behind a station makes; Stone for a table or a station without a converter.
  ItemType ProductOf(const MachineActivities& station) const;

 private:
  void TakeSubtree(SceneNode& node);
  void Take(SceneObject& object);
};

}  // namespace larkspin
