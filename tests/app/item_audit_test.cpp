// The end-of-run audit: where each pooled item is, and which ones went astray.
#include "app/item_audit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalog/game_components.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "production/converter.h"
#include "production/item_mover.h"

namespace larkspin {
namespace {

// Puts pooled stones into chosen states in a small shop and checks how AuditItems sorts them and
// which it lists as lost. The shop's constructor builds a pool, a stack and a machine; the tests
// then take stones, place them, step the scene where motion matters, and audit at the end.
// ListLostItems is checked on the same audits for its capped list and for its silence when nothing
// is lost.
constexpr float kFrame = 0.02f;

// A pool of stones that can ride, a stack, a machine's output point, and a pool effect that is
// no item.
struct AuditedShop {
  Scene scene;
  NamedPool* pool = nullptr;
  ItemStackHolder* stack = nullptr;
  SceneObject* output = nullptr;

  // The default of 8 stones is what the first test accounts for: 2 in stacks, 1 flying, 1 riding,
  // 1 in a machine and 3 free.
  explicit AuditedShop(int stones = 8) {
    RegisterGameComponents();
    Scene::BuildScope build(scene);
    SceneObject& templates = scene.CreateObject("Templates");
    // The originals sit under a switched-off parent, so they take no part in the scene; only the
    // pool's copies are played with.
    templates.SetActive(false);
    SceneObject& stone = scene.CreateObject("Stone1", &templates);
    stone.AddComponent<TriggerVolume>();
    stone.AddComponent<ItemCollectable>();
    stone.AddComponent<ItemMover>().speed = 1.0f;
    SceneObject& sparks = scene.CreateObject("Sparks", &templates);
    pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
    // The sparks have no ItemCollectable. Their two copies are in the pool but must not add to the
    // item count.
    pool->templates = {{"Stone1", &stone, stones, false}, {"Sparks", &sparks, 2, false}};
    stack = &scene.CreateObject("Pile").AddComponent<ItemStackHolder>();
    stack->maxStackSize = 10;
    SceneObject& machine = scene.CreateObject("RingMachine");
    output = &scene.CreateObject("Output", &machine);
    // Makes "Output" the machine's own place: a stone parented there counts as being in a machine,
    // not as lost.
    machine.AddComponent<Converter>().target = output;
  }
  // Switches the copy on but leaves it under the pool. A stone left like that is neither free nor
  // in use, so it counts as lost until a test finds it a place.
  SceneObject& Take() {
    SceneObject* copy = pool->Get("Stone1");
    EXPECT_NE(copy, nullptr);
    copy->SetActive(true);
    return *copy;
  }
  std::vector<std::string> LostPaths() const {
    std::vector<std::string> paths;
    for (const SceneObject* item : AuditItems(*pool).lost) paths.push_back(item->Path());
    return paths;
  }
};

TEST(ItemAuditTest, ItemsInStacksFlyingRidingInMachinesOrFreeAreAccountedFor) {
  AuditedShop shop;
  shop.stack->AddNewItem(&shop.Take().Node());
  shop.stack->AddItem(&shop.Take().Node());
  shop.Take().GetComponent<ItemCollectable>()->LerpToStack({5, 0, 0});
  shop.Take().GetComponent<ItemMover>()->CallEventMovingInForwardDir();
  shop.Take().SetParent(shop.output);
  // Let go at the top of the scene and switched off, as the trash and leaving customers do.
  SceneObject& thrown = shop.Take();
  thrown.SetParent(nullptr);
  thrown.SetActive(false);
  // One frame of 0.02 s, short enough that the flight and the ride are both still under way when
  // the audit looks.
  shop.scene.Step(kFrame);

  const ItemAudit audit = AuditItems(*shop.pool);
  EXPECT_EQ(audit.items, 8) << "the effects are no items";
  EXPECT_EQ(audit.inStacks, 2);
  EXPECT_EQ(audit.inFlight, 1);
  EXPECT_EQ(audit.riding, 1);
  EXPECT_EQ(audit.inMachines, 1);
  EXPECT_EQ(audit.free, 3) << "two never taken and the one let go";
  EXPECT_TRUE(audit.lost.empty());
}

TEST(ItemAuditTest, AnItemLyingAboutOrSwitchedOffInAStackIsLost) {
  AuditedShop shop;
  shop.Take().SetParent(nullptr);
  SceneObject& rode = shop.Take();
  auto& mover = *rode.GetComponent<ItemMover>();
  // The ride lasts 0.1 s and the loop below steps 20 x 0.02 = 0.4 s, so it is well over by the
  // time of the audit.
  mover.duration = 0.1f;
  mover.CallEventMovingInForwardDir();
  for (int i = 0; i < 20; ++i) shop.scene.Step(kFrame);  // the ride ran out, nobody caught it
  SceneObject& hidden = shop.Take();
  shop.stack->AddNewItem(&hidden.Node());
  hidden.SetActive(false);  // the stack still counts it, and the pool would hand it out

  // One path for each way to go astray: switched on at the top of the scene, left under the pool
  // after its ride, and switched off while still in the pile.
  EXPECT_EQ(shop.LostPaths(), (std::vector<std::string>{"Stone1", "Pool/Stone1", "Pile/Stone1"}));
}

TEST(ItemAuditTest, TheListNamesTheFirstTenLostItemsAndCountsTheRest) {
  AuditedShop shop(12);
  for (int i = 0; i < 12; ++i) shop.Take();
  std::ostringstream err;
  ListLostItems(AuditItems(*shop.pool), err);
  std::string expected =
      "larkspin: 12 of 12 items are lost at the end of the run (in no stack, not flying, riding or in a "
      "machine, and not free for the pool):\n";
  // All twelve copies share one name and parent, so the line repeats ten times and the last line
  // covers 12 - 10 = 2.
  for (int i = 0; i < 10; ++i) expected += "  Pool/Stone1\n";
  expected += "  and 2 more\n";
  EXPECT_EQ(err.str(), expected);

  // No stone is taken here, so all are free; the list must then print nothing, not even its
  // heading.
  AuditedShop tidy;
  std::ostringstream none;
  ListLostItems(AuditItems(*tidy.pool), none);
  EXPECT_EQ(none.str(), "");
}

}  // namespace
}  // namespace larkspin
