// The shop's HUD at the window sizes a player can give it: counters and buttons in their corners,
// text big enough to read, nothing off screen, the settings card whole and the world dimmed
// behind it; and the customers' demand panels, in a busy shop, on screen and out of the HUD band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/auto_player.h"
#include "app/desktop/framed_shop.h"
#include "app/desktop/hud/hud_painter.h"
#include "app/desktop/hud/world_panel_layout.h"
#include "app/desktop/screen_layout.h"
#include "app/desktop/hud/shared_atlas.h"
#include "progress/preference_keys.h"
#include "items/item_stack_holder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"
#include "scenes/shop_fixture.h"
#include "ui/settings_manager.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

struct WindowCase {
  const char* name;
  PixelSize size;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

const WindowCase kWindows[] = {{"Narrow250x960", {250, 960}},
                               {"Portrait540x960", {540, 960}},
                               {"Landscape960x540", {960, 540}},
                               {"Short540x400", {540, 400}}};

bool Inside(const UiRect& rect, PixelSize screen) {
  constexpr float kSlack = 0.5f;
  return rect.x >= -kSlack && rect.y >= -kSlack && rect.x + rect.width <= static_cast<float>(screen.width) + kSlack &&
         rect.y + rect.height <= static_cast<float>(screen.height) + kSlack;
}

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class HudLayoutTest : public test::ShopFixture, public testing::WithParamInterface<WindowCase> {
 protected:
  UiRect Rect(std::string_view path) const { return Object(path).GetComponent<UiNode>()->ScreenRect(); }
  float Scale() const { return Get<Canvas>("HUD")->ScaleFactor(); }
};

TEST_P(HudLayoutTest, TheHudHoldsToTheEdgesAndReads) {
  ASSERT_TRUE(loaded);
  const PixelSize screen = GetParam().size;
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  FitScreen(scene, screen);
  scene.Step(test::kFrame);
  UIManager::instance->PlayBtn();
  Run(0.1f);
  FitScreen(scene, screen);

  const UiRect icon = Rect("HUD/GamePlay/CashIcon");
  const UiRect cash = Rect("HUD/GamePlay/Cash");
  const UiRect gear = Rect("HUD/GamePlay/Settings");
  const UiRect career = Rect("HUD/GamePlay/Career");
  const UiRect level = Rect("HUD/GamePlay/Career/Level");
  const UiRect stick = Rect("HUD/GamePlay/Joystick");
  const float corner = 0.08f * std::min(width, height);
  for (const auto& [name, rect] : {std::pair{"icon", icon}, {"cash", cash}, {"gear", gear}, {"career", career},
                                   {"level", level}, {"stick", stick}}) {
    EXPECT_TRUE(Inside(rect, screen)) << name << " " << Describe(rect);
  }
  // The counter in the top left corner, the gear in the top right one.
  EXPECT_LT(icon.x, corner) << Describe(icon);
  EXPECT_GT(icon.y + icon.height, height - corner) << Describe(icon);
  EXPECT_GT(gear.x + gear.width, width - corner) << Describe(gear);
  EXPECT_GT(gear.y + gear.height, height - corner) << Describe(gear);
  // The career row below the counter row, overlapping nothing of it.
  for (const UiRect& top : {icon, cash, gear}) {
    EXPECT_FALSE(Overlap(top, career)) << Describe(career);
    EXPECT_FALSE(Overlap(top, level)) << Describe(level);
  }
  EXPECT_FALSE(Overlap(icon, gear));
  EXPECT_FALSE(Overlap(cash, gear)) << Describe(cash) << " " << Describe(gear);
  // The stick's home in the middle of the bottom.
  EXPECT_NEAR(stick.x + stick.width / 2, width / 2, 1.0f);
  EXPECT_LT(stick.y + stick.height, 0.6f * height);
  // The balance's text is at least 20 pixels high: readable on every window.
  const float cashPixels = Get<TextLabel>("HUD/GamePlay/Cash")->fontSize * Scale();
  EXPECT_GE(cashPixels, 20.0f);

  // The settings card and everything on it on screen; the world behind dimmed edge to edge.
  UIManager::instance->OpenSettingsPanel();
  FitScreen(scene, screen);
  for (const char* path : {"Card", "Title", "SoundOn", "VibrationOff", "RateUs", "Privacy", "Close", "Version"}) {
    const UiRect rect = Rect(std::string("HUD/SettingsPanel/") + path);
    EXPECT_TRUE(Inside(rect, screen)) << path << " " << Describe(rect);
  }
  const UiRect dim = Rect("HUD/SettingsPanel");
  EXPECT_NEAR(dim.width, width, 0.5f);
  EXPECT_NEAR(dim.height, height, 0.5f);
  const Image& veil = *Get<Image>("HUD/SettingsPanel");
  EXPECT_TRUE(veil.sprite.empty());
  EXPECT_GT(veil.color.w, 0.4f) << "the shop behind shows dimmed";
  EXPECT_LT(veil.color.x + veil.color.y + veil.color.z, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

// The shop from a store in which every spot has been paid, with the tutorial done.
class BusyShop : public testing::Test {
 protected:
  BusyShop() {
    RegisterGameComponents();
    keys::Write(recorded.preferences, keys::FirstTime, 1);
    const int spots = 8;
    keys::Write(recorded.preferences, keys::RecentUnlockCount, spots);
    keys::Write(recorded.preferences, keys::gameTutorial, spots);
    for (int i = 0; i < spots; ++i) {
      keys::Write(recorded.preferences, keys::RequiredPrice(i), 0);
      keys::Write(recorded.preferences, keys::ItemUnlocked(i), keys::kUnlocked);
    }
    const SceneLoadResult result = LoadSceneFile(scene, test::kShopScene);
    EXPECT_TRUE(result.ok) << result.error;
    loaded = result.ok;
  }

  test::CapturedLog log;
  test::RecordedServices recorded;
  Scene scene{7, &recorded.services};
  bool loaded = false;
};

TEST_F(BusyShop, DemandPanelsStayOnScreenOutOfTheHudBandAndApart) {
  ASSERT_TRUE(loaded);
  constexpr PixelSize kScreen{540, 960};
  // As the window runs the shop: fitted, stepped, framed.
  test::FramedShop shop(scene, kScreen);
  shop.Frame();
  UIManager::instance->PlayBtn();
  AutoPlayer bot;
  HudPainter painter(test::SharedAtlas());
  HudBatch batch;
  std::size_t mostPanels = 0;
  float fullCard = 0.0f;
  float smallCard = 1e9f;
  for (int frame = 0; frame < 60 * 240; ++frame) {
    bot.Update(scene);
    shop.Frame();
    if (frame % 20 != 0) continue;
    painter.Paint(scene, shop.Drawable(), batch);
    const std::vector<UiRect>& panels = painter.PanelRects();
    mostPanels = std::max(mostPanels, panels.size());
    const float band = painter.HudBandBottom();
    ASSERT_LT(band, shop.Drawable().y) << "the counter and gear make a band at the top";
    ASSERT_GT(band, 0.7f * shop.Drawable().y) << "a band, not half the screen";
    for (std::size_t i = 0; i < panels.size(); ++i) {
      const UiRect& panel = panels[i];
      ASSERT_TRUE(Inside(panel, kScreen)) << "frame " << frame << ": " << Describe(panel);
      ASSERT_LE(panel.y + panel.height, band + 0.5f) << "frame " << frame << ": " << Describe(panel);
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(Overlap(panel, panels[j])) << "frame " << frame << ": " << Describe(panel) << " and "
                                                << Describe(panels[j]);
      fullCard = std::max(fullCard, panel.height);
      smallCard = std::min(smallCard, panel.height);
    }
    // The shop's name and the counters make way for the cards.
    for (const UiRect& label : painter.WorldLabelRects())
      for (const UiRect& panel : panels)
        ASSERT_FALSE(Overlap(label, panel)) << "frame " << frame << ": text " << Describe(label) << " and card "
                                            << Describe(panel);
    // The pads' signs read beside the cards and texts: none covers one, or another sign.
    const std::vector<UiRect>& signs = painter.SignRects();
    for (std::size_t i = 0; i < signs.size(); ++i) {
      ASSERT_TRUE(Inside(signs[i], kScreen)) << "frame " << frame << ": " << Describe(signs[i]);
      ASSERT_LE(signs[i].y + signs[i].height, band + 0.5f) << "frame " << frame << ": " << Describe(signs[i]);
      for (const UiRect& panel : panels)
        ASSERT_FALSE(Overlap(signs[i], panel)) << "frame " << frame << ": " << Describe(signs[i]) << " and card "
                                               << Describe(panel);
      for (const UiRect& label : painter.WorldLabelRects())
        ASSERT_FALSE(Overlap(signs[i], label)) << "frame " << frame << ": " << Describe(signs[i]) << " and text "
                                               << Describe(label);
      for (std::size_t j = 0; j < i; ++j)
        ASSERT_FALSE(Overlap(signs[i], signs[j])) << "frame " << frame << ": " << Describe(signs[i]) << " and "
                                                  << Describe(signs[j]);
    }
  }
  EXPECT_GE(mostPanels, 3u) << "the run had customers queueing";
  // The customer at a table shows its whole card, the name above the count; the others a small
  // one, the count beside the icon only.
  EXPECT_GT(fullCard, 1.5f * smallCard);

  // The notes the player collected fed the career: the bar has filled at least once.
  const std::string& level = scene.Find("HUD/GamePlay/Career/Level")->GetComponent<TextLabel>()->text;
  EXPECT_NE(level, "1") << "career bar at " << scene.Find("HUD/GamePlay/Career/Bar")->GetComponent<BarImage>()->FillAmount();
}

// Standing at the stone pile of the open shop, the player reads the signs near it: the far ones
// are left out rather than crowding the screen.
TEST_F(BusyShop, SignsShowNearThePlayerAndTheFarOnesAreLeftOut) {
  ASSERT_TRUE(loaded);
  test::FramedShop shop(scene, {540, 960});
  shop.Frame();
  UIManager::instance->PlayBtn();
  HudPainter painter(test::SharedAtlas());
  HudBatch batch;
  const std::pair<const char*, const char*> places[] = {{"StonePickUp", "StonePickUp/Sign"},
                                                        {"Unlock_CrownTable/CrownTableCash", "Unlock_CrownTable/CrownTableCash/Sign"}};
  for (const auto& [place, own] : places) {
    Vec3 spot = scene.Find(place)->Node().Position();
    spot.y = 0.0f;
    scene.Find("Player")->Node().SetPosition(spot);
    for (int i = 0; i < 60 * 3; ++i) shop.Frame();
    painter.Paint(scene, shop.Drawable(), batch);
    const std::vector<const SceneObject*>& signs = painter.SignObjects();
    ASSERT_EQ(signs.size(), painter.SignRects().size());
    EXPECT_NE(std::find(signs.begin(), signs.end(), scene.Find(own)), signs.end()) << place << ": its own sign";
    for (const SceneObject* sign : signs) {
      const Vec3 to = sign->Node().Position() - spot;
      EXPECT_LE(std::hypot(to.x, to.z), 10.0f) << place << ": " << sign->Path();
    }
  }
}

// Panels crowded into one spot near the band, as a queue seen from afar is.
TEST(WorldPanelLayoutTest, CrowdedPanelsAreSpreadInsideTheArea) {
  const UiRect area{0, 0, 540, 800};
  std::vector<UiRect> panels;
  for (int i = 0; i < 6; ++i) panels.push_back({500.0f + static_cast<float>(i), 790.0f, 125.0f, 60.0f});
  panels.push_back({-80.0f, -30.0f, 125.0f, 60.0f});
  LayOutWorldPanels(panels, area, 4.0f);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_TRUE(Inside(panels[i], {540, 800})) << Describe(panels[i]);
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(panels[i], panels[j])) << i << " and " << j;
  }
  EXPECT_EQ(panels[0].x, 540.0f - 125.0f) << "the nearest keeps its place, moved only inside";
  EXPECT_EQ(panels[0].y, 800.0f - 60.0f);
}

// Small cards and signs keep near their place or are left out.
TEST(WorldPanelLayoutTest, APanelThatWouldMoveFarIsLeftOut) {
  const UiRect area{0, 0, 540, 800};
  struct Case {
    const char* name;
    UiRect taken;
    UiRect panel;
    bool shown;
  };
  // A reach of 50 pixels, a gap of 4.
  const Case cases[] = {
      {"clear of it", {100, 400, 120, 40}, {300, 400, 120, 40}, true},
      {"its bottom on the top edge: moved up by 14", {100, 400, 120, 40}, {150, 430, 120, 40}, true},
      {"its top on the bottom edge: moved down by 14", {100, 400, 120, 40}, {150, 370, 120, 40}, true},
      {"on top of it: moved up a height and a gap", {100, 400, 120, 40}, {100, 400, 120, 40}, true},
      {"off the screen's edge: pulled inside, not a move", {100, 400, 120, 40}, {500, 100, 120, 40}, true},
      {"in the middle of a tall card: 84 either way", {100, 400, 120, 120}, {100, 440, 120, 40}, false},
  };
  for (const Case& c : cases) {
    std::vector<UiRect> panels{c.panel};
    std::vector<std::uint8_t> shown{1};
    LayOutOrDrop(panels, shown, std::span(&c.taken, 1), area, 4.0f, 50.0f);
    EXPECT_EQ(shown[0] != 0, c.shown) << c.name << ": at " << Describe(panels[0]);
    if (c.shown) {
      EXPECT_FALSE(Overlap(panels[0], c.taken)) << c.name;
    }
  }
  // A second panel need not keep clear of a first that was left out.
  const UiRect tall{100, 400, 120, 120};
  std::vector<UiRect> panels{{100, 440, 120, 40}, {100, 350, 120, 40}};
  std::vector<std::uint8_t> shown{1, 1};
  LayOutOrDrop(panels, shown, std::span(&tall, 1), area, 4.0f, 50.0f);
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[1], 1) << Describe(panels[1]);
  EXPECT_EQ(panels[1].y, 350.0f) << "left where it stood";
}

// The shop's name on the far wall, a customer's card on it and a small card just below that, as
// at the crown table of the busy shop: the name goes on down past both.
TEST(WorldPanelLayoutTest, APanelBetweenTwoCardsKeepsGoingOneWay) {
  const UiRect area{4, 4, 532, 839};
  const UiRect cards[] = {{411, 751, 125, 62}, {451, 711, 85, 36}};
  std::vector<UiRect> name{{370, 751, 166, 22}};
  std::vector<std::uint8_t> shown{1};
  LayOutOrDrop(name, shown, cards, area, 4.0f, 1e9f);
  ASSERT_EQ(shown[0], 1) << Describe(name[0]);
  for (const UiRect& card : cards) EXPECT_FALSE(Overlap(name[0], card)) << Describe(name[0]);
  EXPECT_LT(name[0].y, 711.0f) << "below the small card";
}

}  // namespace
}  // namespace larkspin

namespace larkspin {
namespace {

class SettingsPauseTest : public test::ShopFixture {};

TEST_F(SettingsPauseTest, TheShopStandsStillWhileTheSettingsAreOpenAndGoesOnAfter) {
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  UIManager::instance->PlayBtn();
  Run(1.0f);
  const float before = scene.Time();
  const Vec3 camera = Object("MainCamera").Node().Position();
  UIManager::instance->OpenSettingsPanel();
  Run(2.0f);
  EXPECT_EQ(scene.Time(), before) << "no game time passes behind the panel";
  EXPECT_EQ(Object("MainCamera").Node().Position(), camera) << "the first glide waits too";

  Object("HUD/SettingsPanel").GetComponent<SettingsManager>()->HideSettings();
  Run(1.0f);
  EXPECT_NEAR(scene.Time() - before, 1.0f, 0.02f);
  EXPECT_EQ(scene.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace larkspin
