/*
 * Builds small scenes, paints them with HudPainter and checks the quads read back from the batch
 * for place, texture, colour and order. PaintedHud holds the scene, its canvas and the batch, and
 * WorldHud adds a camera and labels outside the canvas. Tests add nodes, paint, change a component
 * and paint again, so a repaint has to show the present state with nothing left over from the last
 * one. Expected positions come from halving canvas units and adding them to the window's centre at
 * (270, 480).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/desktop/hud/hud_painter.h"
#include "app/desktop/hud/sprite_sheet.h"
#include "app/desktop/hud/batch_quads.h"
#include "app/desktop/hud/shared_atlas.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"

namespace larkspin {
namespace {

using test::DrawnQuad;

// Each glyph is drawn as its dark rim copies, then in its colour.
// A glyph is one quad, its dark rim baked around it.
constexpr std::size_t kPerGlyph = 1;

// A HUD on a 540 x 960 window: half the reference layout, so canvas units are half pixels.
struct PaintedHud {
  static constexpr Vec2 kScreen{540, 960};

  // The order of these members matters: the HUD object is made in the scene and the canvas on that
  // object, so the scene has to be constructed first.
  Scene scene;
  SceneObject& hud = scene.CreateObject("HUD");
  Canvas& canvas = hud.AddComponent<Canvas>();
  HudPainter painter{test::SharedAtlas()};
  HudBatch batch;

  PaintedHud() { canvas.SetScreenSize(kScreen); }

  // Without a parent the node hangs straight under the canvas. The scene keeps the object; callers
  // only hold the reference. Size and position are in canvas units, so 96 wide becomes 48 pixels.
  SceneObject& Element(const char* name, Vec2 size, Vec2 position, SceneObject* parent = nullptr) {
    SceneObject& object = scene.CreateObject(name, parent ? parent : &hud);
    UiNode& node = object.AddComponent<UiNode>();
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
    return object;
  }
  // The same batch is passed each time. Tests count the quads after a second paint, so they rely
  // on Paint replacing what the batch held rather than adding to it.
  std::vector<DrawnQuad> Paint() {
    painter.Paint(scene, kScreen, batch);
    return test::QuadsOf(batch);
  }
};

// Find gives a null pointer for a name the atlas lacks, and it is dereferenced here unchecked, so
// pass only names the atlas has.
const Sprite& SpriteNamed(std::string_view name) { return *test::SharedAtlas().Sprites().Find(name); }

TEST(HudPainterTest, AnImageCoversItsScreenRectangleWithItsSpriteInItsColour) {
  PaintedHud hud;
  Image& icon = hud.Element("CashIcon", {96, 96}, {-380, 860}).AddComponent<Image>();
  icon.sprite = sprite_names::kCashIcon;
  icon.color = {1.0f, 1.0f, 1.0f, 0.5f};
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 1u);
  // Pivot at (270 - 190, 480 + 430), 48 pixels square.
  EXPECT_NEAR(quads[0].x0, 56, 1e-3);
  // The pivot is the middle of the image: 910 - 24 = 886 at the bottom and 910 + 24 = 934 at the
  // top.
  EXPECT_NEAR(quads[0].y0, 886, 1e-3);
  EXPECT_NEAR(quads[0].x1, 104, 1e-3);
  EXPECT_NEAR(quads[0].y1, 934, 1e-3);
  EXPECT_EQ(quads[0].u0, SpriteNamed(sprite_names::kCashIcon).uv.u0);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(quads[0].a, 128);

  // A name the atlas cannot match still gives one quad, cut from the plain sprite, so an image on
  // the canvas stays visible. World icons with no sprite set behave differently: they draw
  // nothing.
  for (const char* plain : {"", "no-such-sprite"}) {
    icon.sprite = plain;
    quads = hud.Paint();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].u0, test::SharedAtlas().Sprites().Plain().uv.u0) << plain;
  }
}

TEST(HudPainterTest, WhatIsNotLiveIsNotDrawn) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each gets all three
    // objects and touches the one it hides.
    void (*hide)(SceneObject& hud, SceneObject& panel, SceneObject& icon);
  };
  const Case cases[] = {
      {"the icon is inactive", [](SceneObject&, SceneObject&, SceneObject& icon) { icon.SetActive(false); }},
      {"its panel is inactive", [](SceneObject&, SceneObject& panel, SceneObject&) { panel.SetActive(false); }},
      {"its image is disabled", [](SceneObject&, SceneObject&, SceneObject& icon) { icon.GetComponent<Image>()->SetEnabled(false); }},
      {"the canvas is disabled", [](SceneObject& hud, SceneObject&, SceneObject&) { hud.GetComponent<Canvas>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new HUD, so what one case hides cannot make the next one pass.
    PaintedHud hud;
    SceneObject& panel = hud.Element("Panel", {400, 400}, {0, 0});
    SceneObject& icon = hud.Element("Icon", {50, 50}, {0, 0}, &panel);
    icon.AddComponent<Image>();
    // Painting once beforehand proves the icon was visible, so the empty result below is due to
    // the hiding. The panel has no image and adds no quad of its own.
    ASSERT_EQ(hud.Paint().size(), 1u) << c.what;
    c.hide(hud.hud, panel, icon);
    EXPECT_TRUE(hud.Paint().empty()) << c.what;
  }
}

// Group alphas multiply down the hierarchy: 0.5 * 0.5 * 255 = 63.75, which rounds to 64. Quads
// follow the order of the hierarchy, so the icon inside the groups comes before its sibling.
TEST(HudPainterTest, PanelGroupsFadeEverythingBelowThem) {
  PaintedHud hud;
  SceneObject& outer = hud.Element("Outer", {400, 400}, {0, 0});
  PanelGroup& outerGroup = outer.AddComponent<PanelGroup>();
  SceneObject& inner = hud.Element("Inner", {200, 200}, {0, 0}, &outer);
  PanelGroup& innerGroup = inner.AddComponent<PanelGroup>();
  hud.Element("Icon", {50, 50}, {0, 0}, &inner).AddComponent<Image>();
  hud.Element("Beside", {50, 50}, {300, 0}).AddComponent<Image>();

  outerGroup.alpha = 0.5f;
  innerGroup.alpha = 0.5f;
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].a, 64);   // a quarter
  EXPECT_EQ(quads[1].a, 255);  // a sibling outside the groups is not faded

  // Only the outer group's half is left, so 127.5 rounds to 128.
  innerGroup.SetEnabled(false);  // a switched-off group does not fade
  EXPECT_EQ(hud.Paint()[0].a, 128);

  outerGroup.alpha = 0.0f;  // faded out: nothing of it is drawn
  quads = hud.Paint();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].a, 255);
}

// The bar is 400 x 40 units, or 200 x 20 pixels, with its left edge at 270 - 100 = 170. A fill of
// 0.3 leaves 60 pixels of width and the same share of the sprite's width, so the picture is cut
// off rather than squeezed.
TEST(HudPainterTest, ABarFillsFromItsLeftEdgeAndCutsItsSprite) {
  PaintedHud hud;
  BarImage& bar = hud.Element("Career", {400, 40}, {0, 0}).AddComponent<BarImage>();
  bar.sprite = sprite_names::kPanel;
  const UvRect uv = SpriteNamed(sprite_names::kPanel).uv;
  bar.SetFillAmount(0.3f);
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].x0, 270 - 100, 1e-3);
  EXPECT_NEAR(quads[0].Width(), 60, 1e-3);
  EXPECT_NEAR(quads[0].Height(), 20, 1e-3);
  EXPECT_NEAR(quads[0].u1, uv.u0 + 0.3f * (uv.u1 - uv.u0), 1e-6);
  // An empty bar adds no quad at all, not one of zero width.
  bar.SetFillAmount(0.0f);
  EXPECT_TRUE(hud.Paint().empty());
}

TEST(HudPainterTest, TextIsCentredInItsNodeAndScaledWithTheCanvas) {
  PaintedHud hud;
  TextLabel& cash = hud.Element("Cash", {300, 96}, {-200, 860}).AddComponent<TextLabel>();
  cash.SetText("12500");
  cash.fontSize = 64;
  cash.color = {1.0f, 0.9f, 0.2f, 1.0f};
  auto quads = hud.Paint();
  // The five glyphs in the label's colour.
  ASSERT_EQ(quads.size(), 5 * kPerGlyph);
  const std::vector<DrawnQuad> glyphs(quads.end() - 5, quads.end());
  // 0.9 * 255 = 229.5, which rounds to 230.
  EXPECT_EQ(glyphs[0].g, 230);
  const float left = glyphs.front().x0;
  const float right = glyphs.back().x1;
  EXPECT_NEAR((left + right) / 2, 270 - 100, 3.0f);
  const float smallWidth = right - left;

  // Only the canvas learns of the larger screen; Paint still passes kScreen. The text doubles
  // because its scale comes from the canvas, which goes from a half to one at the reference size.
  hud.canvas.SetScreenSize({1080, 1920});
  quads = hud.Paint();
  ASSERT_EQ(quads.size(), 5 * kPerGlyph);
  EXPECT_NEAR(quads.back().x1 - quads.front().x0, 2 * smallWidth, 3.0f);
}

TEST(HudPainterTest, AButtonWithoutAnImageGetsAPlateUnderItsText) {
  PaintedHud hud;
  SceneObject& play = hud.Element("Play", {420, 160}, {0, -300});
  Button& button = play.AddComponent<Button>();
  play.AddComponent<TextLabel>().SetText("Play");
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 9 + 4 * kPerGlyph);  // the plate's nine parts, then the text
  // The nine parts together should fill the button's 210 x 80 pixels. A gap or an overlap between
  // them would change the sum.
  float area = 0.0f;
  for (int i = 0; i < 9; ++i) area += quads[i].Width() * quads[i].Height();
  EXPECT_NEAR(area, 210.0f * 80.0f, 1e-1);
  EXPECT_EQ(quads[0].r, 255);

  button.interactable = false;  // greyed
  // A button that cannot be pressed has its plate darkened to 0.6 of full: 0.6 * 255 = 153.
  EXPECT_EQ(hud.Paint()[0].r, 153);

  // The image is added after the label yet has to come out first, so the text lies on top whatever
  // order the components were added in.
  play.AddComponent<Image>().sprite = sprite_names::kGearIcon;  // its own look replaces the plate
  quads = hud.Paint();
  ASSERT_EQ(quads.size(), 1 + 4 * kPerGlyph);
  EXPECT_EQ(quads[0].u0, SpriteNamed(sprite_names::kGearIcon).uv.u0);
}

TEST(HudPainterTest, TheStickShowsItsKnobWhereItIsPushed) {
  PaintedHud hud;
  OnScreenJoystick& stick = hud.Element("Joystick", {300, 300}, {0, -600}).AddComponent<OnScreenJoystick>();
  // Rectangle 150 pixels wide around (270, 180).
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].Centre().x, 270, 1e-3);
  EXPECT_NEAR(quads[0].Width(), 150, 1e-3);
  // With no input the knob rests exactly on the base's centre, drawn fainter than when pushed.
  EXPECT_EQ(quads[1].Centre(), quads[0].Centre());
  EXPECT_EQ(quads[0].u0, SpriteNamed(sprite_names::kJoystickBase).uv.u0);
  EXPECT_EQ(quads[1].u0, SpriteNamed(sprite_names::kJoystickKnob).uv.u0);
  const std::uint8_t resting = quads[1].a;
  EXPECT_LT(resting, 200);

  stick.SetInput(1.0f, 0.0f);
  quads = hud.Paint();
  // A full push moves the knob's centre by the base's radius, 150 / 2 = 75 pixels, so it reaches
  // the rim.
  EXPECT_NEAR(quads[1].Centre().x, 270 + 75, 1e-3);
  EXPECT_NEAR(quads[1].Centre().y, 180, 1e-3);
  EXPECT_EQ(quads[1].a, 255);
}

// A camera ten units behind the origin, looking along +z, seeing the whole window.
struct WorldHud : PaintedHud {
  SceneObject& cameraObject = scene.CreateObject("Camera");
  SceneCamera& camera = cameraObject.AddComponent<SceneCamera>();

  WorldHud() {
    cameraObject.Node().SetPosition({0, 0, -10});
    // The viewport matches the painted window, so the camera's pixels and the batch's pixels are
    // the same and can be compared directly.
    camera.SetPixelViewport(0, 0, kScreen.x, kScreen.y);
  }
  // The object has no parent and so lies outside the canvas. Its place on screen comes from
  // projecting its position through the camera, not from a node's layout.
  TextLabel& Label(const char* name, Vec3 position, const char* text) {
    SceneObject& object = scene.CreateObject(name);
    object.Node().SetPosition(position);
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    return label;
  }
};

// Gives the middle of the box around all the quads. The limits start inside out so that the first
// quad sets every side. An empty list would give (0, 0), so check the count before calling.
Vec2 CentreOf(const std::vector<DrawnQuad>& quads) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const DrawnQuad& q : quads) {
    x0 = std::min(x0, q.x0);
    y0 = std::min(y0, q.y0);
    x1 = std::max(x1, q.x1);
    y1 = std::max(y1, q.y1);
  }
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

TEST(HudPainterTest, AWorldLabelIsDrawnWhereItsObjectAppearsThroughTheLiveCamera) {
  WorldHud hud;
  TextLabel& price = hud.Label("Price", {0, 0, 0}, "50");
  price.fontSize = 48;
  auto quads = hud.Paint();
  ASSERT_EQ(quads.size(), 2 * kPerGlyph);
  const Vec2 centre = CentreOf(quads);
  EXPECT_NEAR(centre.x, 270, 3.0f);
  EXPECT_NEAR(centre.y, 480, 0.3f * 24.0f);
  // Its size follows the canvas: 48 canvas units are 24 pixels here.
  EXPECT_NEAR(quads.back().y1 - quads.back().y0, 24.0f * 0.75f, 24.0f * 0.2f);

  // The camera stands at z = -10 and looks along +z, so z = -20 is behind it. A perspective divide
  // alone would still give such a point a place on screen, mirrored.
  price.Object().Node().SetPosition({0, 0, -20});  // behind the camera
  EXPECT_TRUE(hud.Paint().empty());
  // Back in view, so that the next empty result can only come from the camera being off.
  price.Object().Node().SetPosition({0, 0, 0});

  hud.camera.SetEnabled(false);  // no live camera: nothing to project with
  EXPECT_TRUE(hud.Paint().empty());
  // The first camera stays disabled. The label showing again means the painter looks for an
  // enabled camera at each paint and does not depend on the object's name.
  SceneObject& other = hud.scene.CreateObject("Other");
  other.Node().SetPosition({-2, 0, -10});
  other.AddComponent<SceneCamera>().SetPixelViewport(0, 0, 540, 960);
  quads = hud.Paint();
  ASSERT_EQ(quads.size(), 2 * kPerGlyph);
  EXPECT_GT(CentreOf(quads).x, 300);  // seen from the left, the label sits right of the middle
}

TEST(HudPainterTest, WorldElementsLieUnderTheHudFarOnesFirst) {
  WorldHud hud;
  // Depths from the camera are 10 for the near label, 15 for the icon and 40 for the far one. The
  // near label is created first, so drawing in order of creation would fail.
  hud.Label("Near", {0, 0, 0}, "1");
  hud.Label("Far", {0, 0, 30}, "22");
  hud.Element("Icon", {50, 50}, {0, 0}).AddComponent<Image>();
  SceneObject& demandIcon = hud.scene.CreateObject("DemandIcon");
  demandIcon.Node().SetPosition({0, 2, 5});
  demandIcon.AddComponent<Image>().sprite = sprite_names::kRingIcon;

  // A world icon not yet told what to show draws nothing.
  hud.scene.CreateObject("Unset").AddComponent<Image>();

  const auto quads = hud.Paint();
  // The far label, the icon between, the near label, then the HUD.
  const std::size_t far = 2 * kPerGlyph;
  const std::size_t near = kPerGlyph;
  ASSERT_EQ(quads.size(), far + 1 + near + 1);
  // Glyphs are told apart by the left edge of their place in the atlas, which the painter passes
  // through unchanged.
  const float two = test::SharedAtlas().Font().Find(U'2').uv.u0;
  const float one = test::SharedAtlas().Font().Find(U'1').uv.u0;
  for (std::size_t i = 0; i < far; ++i) EXPECT_EQ(quads[i].u0, two) << i;
  EXPECT_EQ(quads[far].u0, SpriteNamed(sprite_names::kRingIcon).uv.u0);
  // A world icon has a fixed size in canvas units, halved here like everything else; its distance
  // does not shrink it.
  EXPECT_NEAR(quads[far].Width(), HudPainter::kWorldIconUnits * 0.5f, 1e-3);
  for (std::size_t i = far + 1; i < far + 1 + near; ++i) EXPECT_EQ(quads[i].u0, one) << i;
  // The HUD's icon was given no sprite and shows the plain one. Being last in the batch puts it
  // over the world elements.
  EXPECT_EQ(quads.back().u0, test::SharedAtlas().Sprites().Plain().uv.u0);
}

}  // namespace
}  // namespace larkspin
