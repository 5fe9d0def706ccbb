#pragma once
// Two unlock spots in a chain on the money shop's floor: the first opens the press and shows the
// second, which opens the table. The press stands scaled as the designer placed it.

#include <string>

#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "money_shop.h"
#include "platform/ui/text_label.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin::test {

inline const Vec3 kFirstSpot{0, 0, 4};
inline const Vec3 kPressScale{2, 3, 2};

struct UnlockSpot {
  SceneObject* object = nullptr;
  ItemUnlocker* unlocker = nullptr;
  SceneObject* canvas = nullptr;
  TextLabel* price = nullptr;
};

struct UnlockChain {
  InventoryManager* inventory = nullptr;
  SceneObject* press = nullptr;
  SceneObject* table = nullptr;
  UnlockSpot first;
  UnlockSpot second;

  // The first spot asks `price`; without `chained` it shows no spot after it.
  UnlockChain(MoneyShop& shop, std::int32_t price, bool chained = true) {
    Scene& scene = shop.scene;
    Scene::BuildScope build(scene);
    press = &scene.CreateObject("Press");
    press->Node().SetPosition({0, 0, 8});
    press->Node().SetLocalScale(kPressScale);
    table = &scene.CreateObject("Table");
    first = MakeSpot(scene, "PressSpot", kFirstSpot, price, 0);
    second = MakeSpot(scene, "TableSpot", {6, 0, 4}, 50, 1);
    if (chained) first.unlocker->objToEnable = second.object;
    inventory = &scene.CreateObject("Inventory").AddComponent<InventoryManager>();
    inventory->inventory = {Inventory{.item = press, .itemTransform = press, .ItemName = "Press", .isMachine = true,
                                      .DelayTime = 0.4f},
                            Inventory{.item = table, .itemTransform = table, .ItemName = "Table"}};
    inventory->unlockColliders = {first.object, second.object};
  }

  static UnlockSpot MakeSpot(Scene& scene, std::string name, Vec3 position, std::int32_t price,
                             std::int32_t index) {
    UnlockSpot spot;
    spot.object = &scene.CreateObject(std::move(name));
    spot.object->Node().SetPosition(position);
    spot.object->AddComponent<TriggerVolume>().size = {2, 2, 2};
    spot.canvas = &scene.CreateObject("PriceCanvas", spot.object);
    spot.price = &scene.CreateObject("Price", spot.canvas).AddComponent<TextLabel>();
    spot.unlocker = &spot.object->AddComponent<ItemUnlocker>();
    spot.unlocker->requiredPrice = price;
    spot.unlocker->ItemIndex = index;
    spot.unlocker->priceText = spot.price;
    spot.unlocker->canvasObj = spot.canvas;
    return spot;
  }
};

}  // namespace larkspin::test
