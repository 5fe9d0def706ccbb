/*
 * Checks how PlayerActivities takes items onto the player's back and gives them up, seen through
 * the stack, the carry pose, the marker and the recorded sounds and vibrations. Items are made
 * beside the player and handed over with AddItemToStack, then frames are stepped so that their
 * flights finish before the stack is inspected. GetItemFromPlayer is the way back out, by kind or
 * for whatever is left. The last test instead moves objects into the player's volume.
 */
#include "player/player_activities.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "items/item_scene.h"
#include "platform/core/named_pool.h"
#include "player_scene.h"

namespace larkspin {
namespace {

using test::kGrabHold;
using test::MakeItem;
using test::PlayerShop;

constexpr float kFrame = 0.02f;

bool Carrying(const PlayerShop& shop) { return shop.pose->GetBool(kGrabHold); }

// Hands the player items as the pick-up points do, and lets their flights land.
void Give(PlayerShop& shop, std::initializer_list<ItemType> kinds) {
  for (const ItemType kind : kinds) shop.activities->AddItemToStack(&MakeItem(shop.scene, kind, {3, 0, 0}).Node());
  // Ten frames of 0.02 s give the flights 0.2 s; the items are all added before the first of them,
  // so they share that time.
  shop.Frames(10, kFrame);
}

TEST(PlayerActivitiesTest, FindsTheStackOnItsBack) {
  PlayerShop shop;
  EXPECT_EQ(shop.activities->itemStackHold, shop.back);
}

TEST(PlayerActivitiesTest, AnItemAddedFliesOntoTheBackWithAVibrationAndAPop) {
  PlayerShop shop;
  shop.scene.Step(kFrame);
  ItemCollectable& stone = MakeItem(shop.scene, ItemType::Stone, {3, 0, 0});
  shop.activities->AddItemToStack(&stone.Node());
  shop.Frames(10, kFrame);
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), 1);
  EXPECT_EQ(stone.Object().Parent(), &shop.back->Object());
  EXPECT_EQ(stone.Node().LocalPosition(), Vec3(0.0f));
  EXPECT_TRUE(Carrying(shop));
  EXPECT_EQ(shop.recorded.haptics.Impacts(), std::vector<HapticImpact>{HapticImpact::Medium});
  ASSERT_EQ(shop.recorded.audio.Played().size(), 1u);
  EXPECT_EQ(shop.recorded.audio.Played()[0]->name, "pop");
}

TEST(PlayerActivitiesTest, AFullStackLeavesTheItemWhereItIsAndShowsTheMarkerAtTheNextSlot) {
  PlayerShop shop(1);
  shop.scene.Step(kFrame);
  Give(shop, {ItemType::Stone});
  EXPECT_TRUE(shop.activities->AddIfPlayerStackNotFull());  // true means full

  ItemCollectable& spare = MakeItem(shop.scene, ItemType::Diamond, {3, 0, 0});
  // Handed over without asking first, so the refusal has to come from AddItemToStack itself; the
  // counts of one below belong to the first stone.
  shop.activities->AddItemToStack(&spare.Node());
  EXPECT_EQ(spare.Object().Parent(), nullptr);
  EXPECT_EQ(spare.Node().Position(), Vec3(3, 0, 0));
  EXPECT_EQ(shop.recorded.audio.Played().size(), 1u);
  EXPECT_EQ(shop.recorded.haptics.Impacts().size(), 1u);
  EXPECT_TRUE(shop.marker->IsVisible());
  EXPECT_EQ(shop.marker->Node().LocalPosition(), shop.back->currentChildPos);
}

TEST(PlayerActivitiesTest, AskingForAKindNotCarriedAnswersNoneAndKeepsTheCarryPose) {
  PlayerShop shop;
  shop.scene.Step(kFrame);
  Give(shop, {ItemType::Stone, ItemType::Stone});
  EXPECT_EQ(shop.activities->GetItemFromPlayer(ItemType::Ring), nullptr);
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), 2);
  EXPECT_TRUE(Carrying(shop));
}

TEST(PlayerActivitiesTest, TakingTheLastItemDetachesItInPlaceAndEndsTheCarryPose) {
  PlayerShop shop;
  shop.scene.Step(kFrame);
  Give(shop, {ItemType::Ring, ItemType::Stone});

  SceneNode* ring = shop.activities->GetItemFromPlayer(ItemType::Ring);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->Object().Parent(), nullptr);
  EXPECT_TRUE(Carrying(shop));

  SceneNode& stone = shop.back->Node().Child(0);
  // The world position is noted while the stone is still a child of the back, since detaching must
  // change its parent without moving it in the scene.
  const Vec3 seen = stone.Position();
  EXPECT_EQ(shop.activities->GetItemFromPlayer(), &stone);
  EXPECT_EQ(stone.Object().Parent(), nullptr);
  EXPECT_LT(glm::length(stone.Position() - seen), 1e-5f);
  EXPECT_FALSE(Carrying(shop));
  // An empty stack answers null even when no kind is asked for.
  EXPECT_EQ(shop.activities->GetItemFromPlayer(), nullptr);
}

// Notes and stones touching the player's volume: the notes go back to the pool, stones stay.
TEST(PlayerActivitiesTest, TouchingANoteSendsItBackToThePoolAndTouchingAStoneDoesNothing) {
  RegisterGameComponents();
  PlayerShop shop;
  NamedPool* pool = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& note = shop.scene.CreateObject("Cash");
    note.SetActive(false);
    note.SetTag(tags::Cash);
    note.AddComponent<TriggerVolume>();
    pool = &shop.scene.CreateObject("Pool").AddComponent<NamedPool>();
    pool->Node().SetLocalPosition({0, -20, 0});
    pool->templates = {{"Cash", &note, 1, false}};
  }
  SceneObject* note = pool->Get("Cash");
  ASSERT_NE(note, nullptr);
  // Out of the pool the note is detached, so its return can be seen by its parent, and both
  // objects start eight units away so that the touch comes later, in a single frame.
  note->SetParent(nullptr);
  note->Node().SetPosition({8, 0, 0});
  note->SetActive(true);
  ItemCollectable& stone = MakeItem(shop.scene, ItemType::Stone, {-8, 0, 0});
  shop.Frames(2, kFrame);

  note->Node().SetPosition({0.2f, 0, 0});
  stone.Node().SetPosition({-0.2f, 0, 0});
  shop.scene.Step(kFrame);
  EXPECT_FALSE(note->ActiveSelf());
  EXPECT_EQ(note->Parent(), &pool->Object());
  EXPECT_TRUE(stone.Object().ActiveSelf());
  EXPECT_EQ(stone.Object().Parent(), nullptr);
  // The stone was touched but not picked up, so nothing reached the stack.
  EXPECT_EQ(shop.activities->TotalItemsInPlayerStack(), 0);
}

}  // namespace
}  // namespace larkspin
