// The texts over the world keep clear of the HUD's own lines: behind the menu the title covers no
// spot's price or pad's sign, and in the tutorial the step's line covers none, nor the shop's name
// on the far wall; and none is cut by the screen's edge; on a portrait and a landscape window.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/desktop/framed_shop.h"
#include "app/desktop/hud/hud_painter.h"
#include "app/desktop/hud/shared_atlas.h"
#include "app/desktop/hud/world_panel_layout.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

struct WindowCase {
  const char* name;
  PixelSize size;
  // Signs in view behind the menu: the first loop's whole on an upright phone; on its side the
  // view follows the player, who stands away from the pads at the start.
  std::size_t signsBehindMenu;
};

void PrintTo(const WindowCase& window, std::ostream* out) { *out << window.name; }

const WindowCase kWindows[] = {{"Portrait540x960", {540, 960}, 4}, {"Landscape960x540", {960, 540}, 1}};

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class WorldLabelLayout : public test::ShopFixture, public testing::WithParamInterface<WindowCase> {
 protected:
  void Paint(test::FramedShop& shop) { painter.Paint(scene, shop.Drawable(), batch); }
  // The world texts the last paint laid out that `line` covers, named by their rectangles.
  std::string Covered(const UiRect& line) const {
    std::string out;
    for (const auto* rects : {&painter.SignRects(), &painter.WorldLabelRects()})
      for (const UiRect& rect : *rects)
        if (Overlap(rect, line)) out += Describe(rect) + "; ";
    return out;
  }
  // The world texts the last paint laid out that leave the screen or reach into the band.
  std::string Cut(float width) const {
    std::string out;
    for (const UiRect& rect : painter.WorldLabelRects())
      if (rect.x < -0.5f || rect.x + rect.width > width + 0.5f || rect.y < -0.5f ||
          rect.y + rect.height > painter.HudBandBottom() + 0.5f)
        out += Describe(rect) + "; ";
    return out;
  }
  UiRect Rect(const char* path) const { return Object(path).GetComponent<UiNode>()->ScreenRect(); }

  HudPainter painter{test::SharedAtlas()};
  HudBatch batch;
};

TEST_P(WorldLabelLayout, TheMenuTitleAndTheStepsLineCoverNoWorldText) {
  ASSERT_TRUE(loaded);
  test::FramedShop shop(scene, GetParam().size);
  shop.Frame();
  shop.Frame();
  Paint(shop);
  const UiRect title = Rect("HUD/Menu/Title");
  EXPECT_GE(painter.SignRects().size(), GetParam().signsBehindMenu) << "the first loop's signs and the price of the spot on offer";
  EXPECT_EQ(Covered(title), "") << "title at " << Describe(title);
  EXPECT_EQ(Cut(shop.Drawable().x), "");

  UIManager::instance->PlayBtn();
  const PanelGroup& gameplay = *Get<PanelGroup>("HUD/GamePlay");
  for (int i = 0; i < 60 * 30 && gameplay.alpha < 1.0f; ++i) shop.Frame();
  ASSERT_EQ(gameplay.alpha, 1.0f);
  // Through the first steps, the line changing as each one ends.
  const char* places[] = {"StonePickUp", "StonePickUp", "PressStation", "PressPickUp"};
  for (const char* place : places) {
    PlacePlayerAt(place);
    for (int i = 0; i < 60 * 4; ++i) {
      shop.Frame();
      if (i % 30 != 0) continue;
      Paint(shop);
      const TextLabel& hint = *Get<TextLabel>("HUD/GamePlay/Hint");
      if (hint.text.empty()) continue;
      const UiRect line = Rect("HUD/GamePlay/Hint");
      ASSERT_EQ(Covered(line), "") << "\"" << hint.text << "\" at " << Describe(line);
      ASSERT_EQ(Cut(shop.Drawable().x), "") << hint.text;
    }
  }
  EXPECT_FALSE(painter.WorldLabelRects().empty()) << "the shop's name and the counters were laid out";
}

INSTANTIATE_TEST_SUITE_P(Windows, WorldLabelLayout, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

}  // namespace
}  // namespace larkspin
