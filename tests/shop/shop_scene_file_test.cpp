// The whole sale in a scene file: one ring table with a filled stack, one customer who wants two
// rings, from the spawner to the exit and back into the pool.
#include <gtest/gtest.h>

#include <vector>

#include "catalog/game_components.h"
#include "items/item_stack_holder.h"
#include "platform/core/named_pool.h"
#include "platform/sequences/path_follower.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/text_label.h"
#include "shop/customer_controller.h"
#include "shop/demand_manager.h"
#include "shop/jewelry_container.h"
#include "shop/table_handler.h"
#include "shop/waypoints.h"

namespace larkspin {
namespace {

// Loads a one-table shop from scene text, fills the ring stack and follows a single customer from
// spawning to its return to the pool. The fixture finds the pool, table and spawner in the loaded
// scene; the test then drives everything by stepping that scene until a condition holds. Each wait
// starts where the last one ended, so the checks must stay in the order of the visit: arrival,
// taking rings, paying, leaving. This constant is the scene time advanced by each step, in
// seconds.
constexpr float kFrame = 0.02f;

// Customers enter at the origin, walk up the ring lane through the table at x = 5 and leave
// through the exit at x = 30.
constexpr const char* kShop = R"({
  "prefabs": [
    { "name": "Customer", "tag": "Customer", "components": [
        { "type": "TriggerVolume", "size": [0.6, 2, 0.6] },
        { "type": "PathFollower", "speed": 4, "turnSpeed": 1000 },
        { "type": "CharacterAnimator", "integerParameters": ["moveState"], "boolParameters": ["GrabHold"] },
        { "type": "PlayerAnimator", "playerAnim": "." },
        { "type": "CustomerController", "customerType": "One", "demand": [{ "ItemName": "Ring" }],
          "itemStack": "Stack", "quantity": "Panel/Quantity", "Name": "Panel/Name", "demandImg": "Panel/Icon",
          "CustomerAnimator": ".", "customerChecker": "Checker", "transformation": "Panel", "offset": 0.25 }],
      "children": [
        { "name": "Stack", "position": [0, 1, 0.3], "components": [
            { "type": "ItemStackHolder", "maxStackSize": 6, "itemOffset": [0, 0.2, 0] }] },
        { "name": "Checker", "position": [0, 0, 0.8], "components": [
            { "type": "TriggerVolume", "size": [0.4, 2, 0.4], "enabled": false },
            { "type": "CustomerChecker", "controllerRef": "." }] },
        { "name": "Panel", "position": [0, 2, 0], "children": [
            { "name": "Quantity", "components": [{ "type": "TextLabel" }] },
            { "name": "Name", "components": [{ "type": "TextLabel" }] },
            { "name": "Icon", "components": [{ "type": "Image" }] }] }] },
    { "name": "RingRed", "tag": "Ring", "components": [
        { "type": "TriggerVolume", "size": [0.2, 0.2, 0.2] }, { "type": "ItemCollectable", "Item": "Ring" }] },
    { "name": "Money", "tag": "Cash", "components": [
        { "type": "TriggerVolume", "size": [0.2, 0.2, 0.2] }, { "type": "ItemCollectable" }] },
    { "name": "DollarbillBlast" }
  ],
  "objects": [
    { "name": "Pool", "components": [{ "type": "NamedPool", "templates": [
        { "name": "CustomerMale1", "prefab": "@Customer" }, { "name": "CustomerFemale1", "prefab": "@Customer" },
        { "name": "CustomerMale2", "prefab": "@Customer" }, { "name": "CustomerFemale2", "prefab": "@Customer" },
        { "prefab": "@RingRed", "copies": 4 }, { "prefab": "@Money", "copies": 4, "canGrow": true },
        { "prefab": "@DollarbillBlast" }] }] },
    { "name": "RingTable", "position": [5, 0, 6], "components": [
        { "type": "TriggerVolume", "size": [1, 2, 1] },
        { "type": "Table", "tableType": "Ring" },
        { "type": "JewelryContainer", "jewelType": "Ring", "itemStackHold": "RingTable/Jewels",
          "moneyCounter": "RingTable/Cash" }],
      "children": [
        { "name": "Jewels", "position": [0, 1, 0], "components": [
            { "type": "ItemStackHolder", "maxStackSize": 10, "itemOffset": [0, 0.1, 0] }] },
        { "name": "Cash", "position": [0, 1, 1], "components": [
            { "type": "ItemStackHolder", "maxStackSize": 50, "itemOffset": [0, 0.01, 0] }] }] },
    { "name": "Registry", "components": [{ "type": "TableHandler", "tables": ["RingTable"] }] },
    { "name": "Exit", "tag": "EndCube", "position": [30, 0, -3], "components": [
        { "type": "TriggerVolume", "size": [1, 2, 2] }] },
    { "name": "ToRing", "components": [{ "type": "WaypointPath",
        "points": [[0, 0, 6], [8, 0, 6], [8, 0, -3], [32, 0, -3]] }] },
    { "name": "Waypoints", "components": [{ "type": "Waypoints", "ToRing": "ToRing" }] },
    { "name": "Start", "position": [0, 0, -3] },
    { "name": "Spawner", "components": [{ "type": "DemandManager", "InitialPositions": ["Start"],
        "ringSprite": "ring-icon", "demandData": [
          { "delayFirstCustomer": 0.5, "delayNextCustomer": 100, "MaxOnScreenForTable": 1, "ItemType": "Ring" }] }] }
  ]
})";

struct ShopFromFile {
  // The seed fixes the random draws, and the test relies on it for a customer who wants two rings.
  // With another seed the quantity check fails before the sale starts.
  Scene scene{3};
  NamedPool* pool = nullptr;
  JewelryContainer* table = nullptr;
  DemandManager* spawner = nullptr;
  std::vector<SceneObject*> rings;

  ShopFromFile() {
    // Component types must be registered before loading, because the scene text refers to them by
    // name.
    RegisterGameComponents();
    const SceneLoadResult result = LoadSceneText(scene, kShop, "shop.json", ".");
    EXPECT_TRUE(result.ok) << result.error;
    // The pool and the spawner are reached through their static access points, which are read only
    // after the load because the scene text is what creates both objects.
    pool = NamedPool::Instance();
    table = scene.Find("RingTable")->GetComponent<JewelryContainer>();
    spawner = DemandManager::instance;
    for (int i = 0; i < 4; ++i) {
      // These four calls take every RingRed copy the scene text provides, so the pool has a free
      // ring again only when a customer's rings come back.
      SceneObject* ring = pool->Get("RingRed");
      ring->SetActive(true);
      table->itemStackHold->AddItem(&ring->Node());
      // Kept in stacking order: rings[0] lies at the bottom and rings[3] on top, which the later
      // checks on who holds which ring depend on.
      rings.push_back(ring);
    }
  }
  template <class Done>
  bool RunUntil(Done done, float limit = 30.0f) {
    // The condition is tested before each step, so one that already holds costs no frame. The
    // limit counts scene time, not real time: 30 seconds is about 1500 steps of 0.02.
    for (float waited = 0.0f; waited <= limit; waited += kFrame) {
      if (done()) return true;
      scene.Step(kFrame);
    }
    return false;
  }
};

TEST(ShopSceneFileTest, ACustomerBuysTwoRingsPaysForThemAndLeavesBackIntoThePool) {
  ShopFromFile shop;
  ASSERT_NE(shop.spawner, nullptr);
  ASSERT_TRUE(shop.RunUntil([&] { return !shop.spawner->activeCustomers.empty(); }));
  // This reference is used until the end of the test, even after the customer has left, because
  // pooled objects are switched off and kept rather than destroyed.
  CustomerController& customer = *shop.spawner->activeCustomers[0];
  ASSERT_EQ(customer.demand[0].ItemQuantity, 2) << "the scene's seed gives a customer who wants two rings";
  EXPECT_EQ(customer.quantity->text, "0/2");
  EXPECT_EQ(customer.Name->text, "Ring");
  // The one place allowed by MaxOnScreenForTable is now taken. The count falls back to 0 once the
  // customer has paid.
  EXPECT_EQ(shop.spawner->demandData[0].OnScreenActive, 1.0f);
  ItemStackHolder& hands = *customer.itemStack;
  SceneObject& panel = *customer.transformation;
  // Read before any ring is handed over, as the base for both the raised and the restored height.
  const float panelHeight = panel.Node().Position().y;

  // It stops at the table and takes the two top rings.
  ASSERT_TRUE(shop.RunUntil([&] { return customer.controller->IsPaused(); }));
  // The table is centred on x = 5 and its volume begins at 4.5, so a customer coming from x = 0 is
  // stopped before the centre.
  EXPECT_LT(customer.Node().Position().x, 5.0f);
  ASSERT_TRUE(shop.RunUntil([&] { return hands.GetTotalCollectedItems() == 2; }));
  // The ring taken first becomes the lowest child: rings[3] from the top of the table's stack,
  // then rings[2].
  EXPECT_EQ(&hands.Node().Child(0).Object(), shop.rings[3]);
  EXPECT_EQ(&hands.Node().Child(1).Object(), shop.rings[2]);
  EXPECT_EQ(shop.table->itemStackHold->GetTotalCollectedItems(), 2);
  // The panel rises by its offset for each ring carried: 2 x 0.25 = 0.5.
  EXPECT_FLOAT_EQ(panel.Node().Position().y, panelHeight + 0.5f);
  EXPECT_EQ(customer.quantity->text, "2/2");

  // It walks on and lays 2 x 7 notes.
  ASSERT_TRUE(shop.RunUntil([&] { return !customer.controller->IsPaused(); }));
  // The place is given back when the payment is complete, while the customer is still walking out,
  // so the notes can be counted here before the exit is reached.
  ASSERT_TRUE(shop.RunUntil([&] { return shop.spawner->demandData[0].OnScreenActive == 0.0f; }));
  EXPECT_EQ(shop.table->moneyCounter->GetTotalCollectedItems(), 14);
  EXPECT_TRUE(customer.Object().ActiveSelf());

  // At the exit it lets the rings go and is sent back.
  ASSERT_TRUE(shop.RunUntil([&] { return !customer.Object().ActiveSelf(); }));
  // No second customer has joined: delayNextCustomer is 100 seconds, while the whole walk takes
  // roughly 12 at speed 4.
  EXPECT_TRUE(shop.spawner->activeCustomers.empty());
  EXPECT_EQ(shop.spawner->totalCustomerCount, 0);
  EXPECT_EQ(hands.GetTotalCollectedItems(), 0);
  EXPECT_FLOAT_EQ(panel.Node().Position().y, panelHeight);
  for (SceneObject* ring : {shop.rings[2], shop.rings[3]}) {
    EXPECT_FALSE(ring->ActiveSelf());
    // The rings must be detached from the hands, or they would still hang on the customer when it
    // is next used.
    EXPECT_EQ(ring->Parent(), nullptr);
  }
  // Two of the four copies are still in use, namely the rings left on the table. This count has to
  // come before the next line, which takes a ring out again.
  EXPECT_EQ(shop.pool->InUseCount("RingRed"), 2);
  EXPECT_EQ(shop.pool->Get("RingRed"), shop.rings[2]);
  // The customer is switched off first and handed back by a delayed call, so the pool checks must
  // wait until that call is no longer pending.
  ASSERT_TRUE(shop.RunUntil([&] { return !customer.IsInvoking("Deactivate"); }, 1.0f));
  EXPECT_EQ(customer.Object().Parent(), &shop.pool->Object());
  // The spawner can pick any of four customer templates, so the name is read from the object
  // instead of being written out.
  EXPECT_EQ(shop.pool->InUseCount(customer.Object().Name()), 0);
  EXPECT_EQ(shop.pool->InUseCount("DollarbillBlast"), 0);

  // One more frame after the customer has gone shows that no late note is added to the 14.
  shop.scene.Step(kFrame);
  EXPECT_EQ(shop.table->moneyCounter->GetTotalCollectedItems(), 14);
}

}  // namespace
}  // namespace larkspin
