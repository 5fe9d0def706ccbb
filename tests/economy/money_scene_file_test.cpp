// The money components as a scene file names them, and a button bound to the bank.
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "economy/cash_lerp_trigger.h"
#include "economy/coin_anim.h"
#include "economy/collect_money_trigger.h"
#include "economy/inventory_manager.h"
#include "economy/item_unlocker.h"
#include "economy/move_to_top.h"
#include "money_shop.h"
#include "platform/ui/button.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {
namespace {

// Objects name each other by path, also ones listed further down: the Bonus button points at Bank,
// which comes later, so references cannot be resolved while reading from top to bottom.
// "Bank:CashManager" picks one component of an object that has two. EarlyNote must stay first and
// without a mainCamera, since the second test depends on both.
constexpr const char* kShop = R"({
  "objects": [
    { "name": "EarlyNote", "components": [{ "type": "CoinAnim" }] },
    { "name": "MainCamera", "components": [{ "type": "SceneCamera" }] },
    { "name": "HUD", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Icon", "components": [{ "type": "UiNode" }] },
      { "name": "Pop", "components": [{ "type": "UiNode" }] },
      { "name": "Cash", "components": [{ "type": "UiNode" }, { "type": "TextLabel" }] },
      { "name": "Bonus", "components": [{ "type": "UiNode" },
        { "type": "Button", "onClick": [{ "target": "Bank:CashManager", "call": "AddCashOnClick" }] }] } ] },
    { "name": "UI", "components": [
      { "type": "UIManager", "mainCam": "MainCamera", "coinTransform": "HUD/Icon", "coinAnime": "HUD/Pop" }] },
    { "name": "Bank", "components": [
      { "type": "CashManager", "cashUpBySecond": 20, "cashUpByClick": 9 },
      { "type": "PlayerCash", "cashText": "HUD/Cash" }] },
    { "name": "Stack", "components": [{ "type": "ItemStackHolder", "maxStackSize": 12 }] },
    { "name": "Note", "components": [
      { "type": "CoinAnim", "mainCamera": "MainCamera", "speed": 3, "TargetScale": [0.4, 0.4, 0.4] },
      { "type": "MoveToTop", "currentMoveSpeed": 2, "curve": [[0, 0], [1, 1]], "duration": 4,
        "offset": [-20, 5, 15] }] },
    { "name": "Collect", "components": [
      { "type": "CollectMoneyTrigger", "itemLerpTime": 0.2, "lerpOffset": [0, 0.5, 0], "ItemStackHolder": "Stack",
        "moneyIcon": "HUD/Pop" },
      { "type": "CashLerpTrigger", "stackHolder": "Stack", "waitInItem": 0.25 }] },
    { "name": "Press" },
    { "name": "Spot", "components": [
      { "type": "ItemUnlocker", "requiredPrice": 120, "ItemIndex": 0, "priceText": "HUD/Cash",
        "objToEnable": "Press", "isTutorialStep": false, "canvasObj": "HUD/Pop", "offsetAngle": 60 }] },
    { "name": "Inventory", "components": [
      { "type": "InventoryManager", "unlockColliders": ["Spot"], "inventory": [
        { "item": "Press", "itemTransform": "Press", "ItemName": "Press", "itemToLink": "Diamond",
          "price": 120, "isTable": false, "isMachine": true, "DelayTime": 0.6 }] }] }
  ]
})";

TEST(MoneySceneFileTest, LoadsEveryMoneyComponentWithItsDesignerFields) {
  // The scene text names its components by type, so the types have to be registered before it is
  // loaded.
  RegisterGameComponents();
  test::SavedGame saved;
  saved.SetBalance(10);
  Scene scene(1, &saved.services);
  const SceneLoadResult result = LoadSceneText(scene, kShop, "money.json", ".");
  // Fatal, because the lines below dereference what they find without checking for null.
  ASSERT_TRUE(result.ok) << result.error;

  EXPECT_EQ(UIManager::instance->coinTransform, scene.Find("HUD/Icon"));
  // The file names an object as mainCam, and the manager hands out the SceneCamera on it.
  EXPECT_EQ(UIManager::instance->MainCamera(), scene.Find("MainCamera")->GetComponent<SceneCamera>());
  EXPECT_EQ(CashManager::Instance->cashUpBySecond, 20);
  const auto& note = *scene.Find("Note")->GetComponent<CoinAnim>();
  EXPECT_EQ(note.speed, 3.0f);
  EXPECT_EQ(note.TargetScale, Vec3(0.4f));
  const auto& lerp = *scene.Find("Note")->GetComponent<MoveToTop>();
  EXPECT_EQ(lerp.offset, Vec3(-20, 5, 15));
  // Each pair in the curve is a time and a value, so the last key, [1, 1], gives 1 at time 1.
  EXPECT_FLOAT_EQ(lerp.curve.Evaluate(1.0f), 1.0f);
  const SceneObject& collect = *scene.Find("Collect");
  // The field shares its name with the component type. The file gives it the object "Stack", and
  // the loader must find the component of that type on it.
  EXPECT_EQ(collect.GetComponent<CollectMoneyTrigger>()->ItemStackHolder,
            scene.Find("Stack")->GetComponent<ItemStackHolder>());
  EXPECT_EQ(collect.GetComponent<CashLerpTrigger>()->waitInItem, 0.25f);
  const auto& spot = *scene.Find("Spot")->GetComponent<ItemUnlocker>();
  EXPECT_EQ(spot.objToEnable, scene.Find("Press"));
  EXPECT_FALSE(spot.isTutorialStep);
  // Entries of the list are plain structs, not components, so this also covers nested fields. at()
  // throws on an empty list, where operator[] would read past its end.
  const Inventory& press = InventoryManager::instance->inventory.at(0);
  // The file holds the text "Diamond", which must be turned into the enum value.
  EXPECT_EQ(press.itemToLink, ItemType::Diamond);
  EXPECT_TRUE(press.isMachine);
  EXPECT_EQ(press.DelayTime, 0.6f);

  // One frame runs before the click, and it must not add any cash of its own, or the balance below
  // would be off.
  scene.Step(test::kFrame);
  EXPECT_TRUE(scene.Find("HUD/Bonus")->GetComponent<Button>()->Click());
  // The starting 10 plus the 9 of cashUpByClick. This shows that the click reached the bank
  // through the name in the file and used the loaded amount, not the 20 of cashUpBySecond.
  EXPECT_EQ(saved.Balance(), 19);
}

// Created before the UI manager, a note finds the main camera when it first flies.
TEST(MoneySceneFileTest, ANoteListedBeforeTheUiManagerFindsTheCameraWhenItFlies) {
  RegisterGameComponents();
  test::SavedGame saved;
  Scene scene(1, &saved.services);
  ASSERT_TRUE(LoadSceneText(scene, kShop, "money.json", ".").ok);
  auto& note = *scene.Find("EarlyNote")->GetComponent<CoinAnim>();
  // Loading alone leaves the camera unset, since this note names none in the file. The check makes
  // sure that the lookup below has something to do.
  EXPECT_EQ(note.mainCamera, nullptr);
  // No frame is stepped in this test, so the camera can only have been found inside this call.
  note.MoveToCanvas(scene.Find("HUD/Icon")->Node(), 0);
  EXPECT_EQ(note.mainCamera, UIManager::instance->MainCamera());
  // A length above zero shows that the flight was really set up towards the icon once the camera
  // was known.
  EXPECT_GT(note.journeyLength, 0.0f);
}

}  // namespace
}  // namespace larkspin
