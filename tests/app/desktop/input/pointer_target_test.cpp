// What a press lands on: the topmost button or image under it, unless a panel group lets input
// pass through to what lies behind.

#include "app/desktop/input/pointer_target.h"

#include <gtest/gtest.h>

#include "app/desktop/input/ui_fixture.h"

namespace larkspin {
namespace {

TEST(PointerTargetTest, APressOnAButtonLandsOnItAndBesideItOnNothing) {
  UiFixture ui;
  int clicks = 0;
  Button& play = ui.AddButton(ui.Element("Play", {0.0f, -300.0f}, {420.0f, 160.0f}), &clicks);

  // The button is 420 wide, so it reaches 210 from its centre: 200 to the side hits it and 220
  // misses.
  const PointerTarget on = FindPointerTarget(ui.scene, UiFixture::Centre({200.0f, -300.0f}));
  EXPECT_EQ(on.button, &play);
  EXPECT_TRUE(on.caught);
  const PointerTarget beside = FindPointerTarget(ui.scene, UiFixture::Centre({220.0f, -300.0f}));
  EXPECT_EQ(beside.button, nullptr);
  EXPECT_FALSE(beside.caught);
}

TEST(PointerTargetTest, TheLastDrawnIsOnTopLaterSiblingsAndChildrenOverTheirParents) {
  UiFixture ui;
  int clicks = 0;
  SceneObject& panel = ui.Element("Panel", {0.0f, 0.0f}, {600.0f, 600.0f});
  Button& back = ui.AddButton(panel, &clicks);
  Button& child = ui.AddButton(ui.Element("Child", {0.0f, 0.0f}, {100.0f, 100.0f}, &panel), &clicks);
  // Sibling covers x 150 to 350 and Panel -300 to 300, so the press at 250 is over both and the
  // one added later wins. At 0 Child and Panel overlap, and at -200 only Panel is there.
  Button& sibling = ui.AddButton(ui.Element("Sibling", {250.0f, 0.0f}, {200.0f, 200.0f}), &clicks);

  EXPECT_EQ(FindPointerTarget(ui.scene, UiFixture::Centre({0.0f, 0.0f})).button, &child);
  EXPECT_EQ(FindPointerTarget(ui.scene, UiFixture::Centre({-200.0f, 0.0f})).button, &back);
  EXPECT_EQ(FindPointerTarget(ui.scene, UiFixture::Centre({250.0f, 0.0f})).button, &sibling);
}

TEST(PointerTargetTest, AGroupThatDoesNotBlockInputLetsThePressThroughToWhatIsBehind) {
  UiFixture ui;
  int clicks = 0;
  Button& behind = ui.AddButton(ui.Element("Behind", {0.0f, 0.0f}, {300.0f, 300.0f}), &clicks);
  SceneObject& overlay = ui.Element("Overlay", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  ui.AddButton(ui.Element("Faded", {0.0f, 0.0f}, {300.0f, 300.0f}, &overlay), &clicks);
  // The group sits on the overlay yet rules the button under it, Faded, which would otherwise be
  // on top.
  PanelGroup& group = ui.AddGroup(overlay);
  group.blocksInput = false;

  EXPECT_EQ(FindPointerTarget(ui.scene, UiFixture::Centre({0.0f, 0.0f})).button, &behind);
  // A switched-off group has no say.
  group.SetEnabled(false);
  // Its blocksInput is still false, but with the group switched off that no longer counts, so the
  // press stops short of the button behind.
  EXPECT_NE(FindPointerTarget(ui.scene, UiFixture::Centre({0.0f, 0.0f})).button, &behind);
}

TEST(PointerTargetTest, AGroupThatIsNotInteractableStillTakesThePressButItsButtonsDoNotFire) {
  UiFixture ui;
  int behindClicks = 0;
  int frontClicks = 0;
  ui.AddButton(ui.Element("Behind", {0.0f, 0.0f}, {300.0f, 300.0f}), &behindClicks);
  SceneObject& panel = ui.Element("Panel", {0.0f, 0.0f}, {400.0f, 400.0f});
  Button& front = ui.AddButton(ui.Element("Front", {0.0f, 0.0f}, {300.0f, 300.0f}, &panel), &frontClicks);
  ui.AddGroup(panel).interactable = false;

  // The front button is still the target, so the press does not fall through to the one behind;
  // Click refuses and returns false.
  const PointerTarget target = FindPointerTarget(ui.scene, UiFixture::Centre({0.0f, 0.0f}));
  ASSERT_EQ(target.button, &front);
  EXPECT_FALSE(target.button->Click());
  // One sum covers both buttons: neither the refused one nor the one behind it may have counted a
  // click.
  EXPECT_EQ(frontClicks + behindClicks, 0);
}

TEST(PointerTargetTest, ImagesCatchThePressTextsAndHiddenElementsDoNot) {
  UiFixture ui;
  int clicks = 0;
  SceneObject& icon = ui.Element("Icon", {-300.0f, 800.0f}, {96.0f, 96.0f});
  {
    Scene::BuildScope build(ui.scene);
    icon.AddComponent<Image>();
  }
  SceneObject& label = ui.Element("Label", {0.0f, 800.0f}, {300.0f, 96.0f});
  {
    Scene::BuildScope build(ui.scene);
    label.AddComponent<TextLabel>();
  }
  SceneObject& hidden = ui.Element("Hidden", {300.0f, 800.0f}, {96.0f, 96.0f});
  ui.AddButton(hidden, &clicks);
  // Its button could catch a press if the object were active, so the miss below comes from this
  // call.
  hidden.SetActive(false);

  const PointerTarget onIcon = FindPointerTarget(ui.scene, UiFixture::Centre({-300.0f, 800.0f}));
  // Caught without a button: the image stops the press but has nothing to fire, unlike a miss,
  // where both are empty.
  EXPECT_TRUE(onIcon.caught);
  EXPECT_EQ(onIcon.button, nullptr);
  // A label over the open screen doesn't stand in the way of a press.
  EXPECT_FALSE(FindPointerTarget(ui.scene, UiFixture::Centre({0.0f, 800.0f})).caught);
  EXPECT_FALSE(FindPointerTarget(ui.scene, UiFixture::Centre({300.0f, 800.0f})).caught);
}

}  // namespace
}  // namespace larkspin
