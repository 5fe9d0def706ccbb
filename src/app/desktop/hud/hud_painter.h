#pragma once
// Turns the scene's UI into the quads of one HUD frame, without touching GL.
//
// Order of drawing: first the world labels and icons (TextLabels, and Images with a sprite, on
// objects outside any canvas: spot prices, machine counters, the signs of pads and machines, an
// icon with its text on a plate), far ones before near ones, at the
// point where their object appears through the live camera; then the customers' demand panels,
// each one card on a dark backing, kept on screen below the HUD band and laid out so that none
// covers another (see LayOutWorldPanels); then every live Canvas, its tree depth first in child
// order, so later siblings lie on top. On one UI
// object the image (or a button's plate) comes first, then the stick, then the text. A
// PanelGroup's alpha multiplies everything below it; a subtree faded to nothing is skipped.
//
// The customer a table is serving shows its whole card (the kind's name above, its icon beside
// the count); every other customer a small one, the icon and the count, which says the same.
// Those are laid out first, the served ones first and then the nearest, and a small card that
// finds no free place near its customer is left out. The world's texts (the shop's name, a
// machine's counter) make way for the cards. The signs of pads and machines follow, the
// one the guide points at first, then the nearest the player, none further than kSignReach from
// it; a sign that would cover a card, a text or another sign is left out rather than pushed away.
//
// Last comes the newcomer's guide: a large bouncing arrow over its target pad when the pad shows
// below the HUD band, or a smaller one at the edge of that area pointing towards it.
//
// UI rectangles come from UiNode::ScreenRect: the canvas has already been laid out for the
// drawable by the window, so UI world positions are drawable pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/hud/hud_batch.h"
#include "app/desktop/hud/text_layout.h"
#include "platform/core/math.h"

namespace larkspin {

class Canvas;
class HudAtlas;
class Image;
class NewcomerGuide;
class Scene;
class SceneCamera;
class SceneObject;
class TextLabel;
struct Sprite;

class HudPainter {
 public:
  // A world Image without a UiNode of its own is drawn this many canvas units square.
  static constexpr float kWorldIconUnits = 72.0f;
  // Canvas units of a plate's rounded edge.
  static constexpr float kPlateBorderUnits = 36.0f;
  static constexpr Color kButtonPlate{1.0f, 0.6f, 0.16f, 1.0f};
  // Signs of pads further than this from the player, in metres on the floor, are left out.
  static constexpr float kSignReach = 10.0f;

  explicit HudPainter(const HudAtlas& atlas) : atlas_(atlas) {}

  // Replaces the contents of `batch` with this frame's quads. `drawable` sizes world text when
  // the scene has no canvas to take the scale from.
  void Paint(Scene& scene, Vec2 drawable, HudBatch& batch);

  // What the last Paint laid out: the demand panels' rectangles, nearest first, and the lower
  // edge of the HUD band they keep out of (screen pixels, origin bottom left).
  const std::vector<UiRect>& PanelRects() const { return panelRects_; }
  float HudBandBottom() const { return bandBottom_; }
  // The pads' and machines' signs as laid out, and the room the other world texts took (a spot's
  // price, a machine's counter, the shop's name).
  const std::vector<UiRect>& SignRects() const { return signRects_; }
  // The objects whose signs those are, in the same order.
  const std::vector<const SceneObject*>& SignObjects() const { return signObjects_; }
  const std::vector<UiRect>& WorldLabelRects() const { return labelRects_; }
  // Where the last Paint put the guide's arrow (its tip), and whether it stood at the edge
  // pointing away to a target out of sight; no arrow, no value.
  struct GuideArrow {
    Vec2 tip{0.0f};
    bool atEdge = false;
  };
  const std::optional<GuideArrow>& LastGuideArrow() const { return guideArrow_; }

 private:
  struct WorldElement {
    SceneObject* object = nullptr;
    Vec2 screen{0.0f};
    float depth = 0.0f;
    std::size_t order = 0;
  };

  struct WorldPanel {
    SceneObject* object = nullptr;
    Vec2 screen{0.0f};
    float depth = 0.0f;
    bool served = false;
  };

  struct Sign {
    const SceneObject* object = nullptr;
    UiRect plate;
    float rank = 0.0f;  // lower first
    std::size_t order = 0;
  };

  void Collect(SceneObject& object);
  void PaintWorld(const UiRect& area, float uiScale, HudBatch& batch);
  void LayOutPanels(const UiRect& area, float uiScale);
  void PaintPanels(float uiScale, HudBatch& batch);
  void PaintPanel(const WorldPanel& panel, const UiRect& rect, float uiScale, HudBatch& batch);
  // The sign's place in the order signs are laid out; none for one left out.
  std::optional<float> SignRank(const SceneObject& sign) const;
  void PaintGuide(Vec2 drawable, float uiScale, HudBatch& batch);
  // A world object with both an icon and a text is a sign: the icon, then the text, on a plate.
  void PaintSign(const Image& icon, const TextLabel& label, const UiRect& plate, float uiScale, HudBatch& batch);
  Vec2 SignSize(const TextLabel& label, float uiScale) const;
  void PaintCanvasTree(SceneObject& object, float alpha, HudBatch& batch);
  void PaintImage(const Image& image, const UiRect& rect, float uiScale, Color tint, HudBatch& batch);
  // One quad a glyph, each with its dark rim.
  void PaintText(const TextLabel& label, const UiRect& box, float uiScale, float alpha, HudBatch& batch);
  void PaintSprite(const Sprite& sprite, const UiRect& rect, float uiScale, Color color, HudBatch& batch);
  // Unknown names are reported once and drawn plain.
  const Sprite& SpriteOf(const Image& image);

  const HudAtlas& atlas_;
  // Working lists, refilled every frame with their capacity kept.
  std::vector<SceneObject*> canvases_;
  std::vector<WorldElement> world_;
  std::vector<WorldPanel> panels_;
  std::vector<UiRect> panelRects_;
  std::vector<std::uint8_t> shown_;
  // What a sign keeps clear of: the cards and the world's texts.
  std::vector<UiRect> taken_;
  std::vector<const SceneObject*> served_;
  std::vector<Sign> signs_;
  std::vector<UiRect> signRects_;
  std::vector<const SceneObject*> signObjects_;
  std::optional<Vec3> player_;
  // Where the guide pointed the frame before; its pad's sign goes first.
  std::optional<Vec3> guideTarget_;
  std::vector<UiRect> labelRects_;
  float bandBottom_ = 0.0f;
  const NewcomerGuide* guide_ = nullptr;
  std::optional<GuideArrow> guideArrow_;
  float time_ = 0.0f;
  std::vector<GlyphQuad> glyphs_;
  const SceneCamera* camera_ = nullptr;
  // Sprite names already reported as unknown, so each is reported once.
  std::vector<std::string> unknownSprites_;
};

}  // namespace larkspin
