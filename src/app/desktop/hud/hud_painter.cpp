#include "app/desktop/hud/hud_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "app/desktop/hud/hud_atlas.h"
#include "app/desktop/hud/hud_band.h"
#include "app/desktop/hud/joystick_look.h"
#include "app/desktop/hud/screen_projection.h"
#include "app/desktop/hud/world_panel_layout.h"
#include "app/game_hud.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/core/log.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

namespace {

// The layout the designers work in; world text follows it like the HUD does.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// A stick nobody pushes is shown faintly, as a hint of where to touch.
constexpr float kRestingStickAlpha = 0.55f;
// Buttons that ignore clicks are drawn greyed by this much.
constexpr float kIdleButtonShade = 0.6f;
// A demand panel's card, in canvas units: its width, the height of a row of text, the icon's
// side, the padding round its contents, and the free space kept between cards and screen edges.
constexpr float kPanelWidth = 250.0f;
constexpr float kPanelRow = 52.0f;
constexpr float kPanelIcon = 56.0f;
constexpr float kPanelPadding = 10.0f;
constexpr float kPanelGap = 8.0f;
// A small card: the icon and a count such as "10/12".
constexpr float kSmallPanelWidth = 170.0f;
// How far, in canvas units, a small card or a sign may be moved off its place to make room before
// it is left out instead.
constexpr float kSmallPanelNudge = 90.0f;
constexpr float kSignNudge = 80.0f;
// A sign this near the guide's target, in metres, is the target's.
constexpr float kGuideSignReach = 1.5f;
constexpr Color kPanelBacking{0.1f, 0.09f, 0.16f, 0.82f};
constexpr Color kSignBacking{0.14f, 0.1f, 0.08f, 0.78f};
// The guide's arrow in canvas units: over a pad, and at the screen's edge; how high it bounces
// and how often a second.
constexpr Vec2 kGuideArrow{120.0f, 150.0f};
constexpr Vec2 kEdgeArrow{96.0f, 120.0f};
constexpr float kGuideBounce = 30.0f;
constexpr float kGuideBounceRate = 1.6f;
constexpr float kGuideMargin = 24.0f;
// The tip stays this far above the pad's centre, clear of the price or sign drawn there.
constexpr float kGuideLift = 56.0f;

template <class T>
const T* LiveComponent(const SceneObject& object) {
  const T* found = object.GetComponent<T>();
  return found && found->IsLive() ? found : nullptr;
}

Color WithAlpha(Color color, float alpha) { return {color.x, color.y, color.z, color.w * alpha}; }

UiRect Centred(Vec2 centre, Vec2 size) { return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}; }

}  // namespace

void HudPainter::Paint(Scene& scene, Vec2 drawable, HudBatch& batch) {
  batch.Clear();
  canvases_.clear();
  world_.clear();
  panels_.clear();
  panelRects_.clear();
  signs_.clear();
  signRects_.clear();
  signObjects_.clear();
  served_.clear();
  labelRects_.clear();
  guide_ = nullptr;
  player_.reset();
  if (const PlayerMovement* player = PlayerMovement::Instance; player && &player->GetScene() == &scene &&
                                                               player->Object().ActiveInScene())
    player_ = player->Node().Position();
  guideArrow_.reset();
  time_ = scene.UnscaledTime();
  camera_ = nullptr;
  for (SceneNode* child : scene.RootNode().Children()) Collect(child->Object());

  float uiScale = std::min(drawable.x / kReferenceWidth, drawable.y / kReferenceHeight);
  if (!canvases_.empty()) uiScale = canvases_.front()->GetComponent<Canvas>()->ScaleFactor();
  bandBottom_ = drawable.y;
  for (const SceneObject* canvas : canvases_) bandBottom_ = std::min(bandBottom_, larkspin::HudBandBottom(*canvas, drawable.y));
  const float margin = kPanelGap * uiScale;
  const UiRect belowBand{margin, margin, drawable.x - 2.0f * margin, bandBottom_ - 2.0f * margin};
  LayOutPanels(belowBand, uiScale);
  PaintWorld(belowBand, uiScale, batch);
  PaintPanels(uiScale, batch);
  for (SceneObject* canvas : canvases_) PaintCanvasTree(*canvas, 1.0f, batch);
  PaintGuide(drawable, uiScale, batch);
}

void HudPainter::Collect(SceneObject& object) {
  if (!object.ActiveInScene()) return;
  if (LiveComponent<Canvas>(object)) {
    canvases_.push_back(&object);
    return;
  }
  if (!camera_) camera_ = LiveComponent<SceneCamera>(object);
  // A demand panel is drawn as one card, its labels and icon inside it.
  if (object.GetComponent<DemandDisplay>()) {
    panels_.push_back({&object, {}, 0.0f, false});
    return;
  }
  if (const auto* table = LiveComponent<JewelryContainer>(object); table && table->customer)
    served_.push_back(&table->customer->Object());
  if (LiveComponent<TextLabel>(object) || LiveComponent<Image>(object))
    world_.push_back({&object, {}, 0.0f, world_.size()});
  for (SceneNode* child : object.Node().Children()) Collect(child->Object());
}

void HudPainter::PaintWorld(const UiRect& area, float uiScale, HudBatch& batch) {
  if (!camera_) return;
  std::size_t shown = 0;
  for (WorldElement& element : world_) {
    const auto point = ProjectToScreen(*camera_, element.object->Node().Position());
    if (!point) continue;
    element.screen = point->pixels;
    element.depth = point->depth;
    world_[shown++] = element;
  }
  world_.resize(shown);
  // At equal depth, scene order decides, so that a frame looks the same every time.
  std::sort(world_.begin(), world_.end(), [](const WorldElement& a, const WorldElement& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });

  for (const WorldElement& element : world_) {
    const SceneObject& object = *element.object;
    // A UI node on a world object gives its element a size in canvas units.
    const UiNode* ui = object.GetComponent<UiNode>();
    // In the world only icons are drawn: a customer's demand icon has no sprite until it is told
    // what the customer wants, and a flat square there would mean nothing.
    const Image* image = LiveComponent<Image>(object);
    const TextLabel* text = LiveComponent<TextLabel>(object);
    if (image && !image->sprite.empty() && text && !text->text.empty()) {
      // A sign is laid out only where its pad shows; one out of sight is not pulled into view.
      const Vec2 at = element.screen;
      if (at.x < area.x || at.x > area.x + area.width || at.y < area.y || at.y > area.y + area.height) continue;
      if (const std::optional<float> rank = SignRank(object))
        signs_.push_back({&object, Centred(element.screen, SignSize(*text, uiScale)), *rank, element.order});
      continue;
    }
    if (image && !image->sprite.empty()) {
      const Vec2 size = (ui ? ui->SizeDelta() : Vec2(kWorldIconUnits)) * uiScale;
      PaintImage(*image, Centred(element.screen, size), uiScale, image->color, batch);
    }
    if (const TextLabel* label = LiveComponent<TextLabel>(object); label && !label->text.empty()) {
      const Vec2 size = ui ? ui->SizeDelta() * uiScale : Vec2(0.0f);
      // Text over the world is drawn only where its object shows beside or below the band, and
      // whole: the shop's name high on the far wall comes down under the tutorial's line rather
      // than behind it, and a name by the screen's edge is not cut.
      Vec2 at = element.screen;
      if (at.x < area.x || at.x > area.x + area.width || at.y < area.y) continue;
      const float pixelSize = label->fontSize * uiScale;
      const Vec2 extent{std::max(size.x, LineWidth(atlas_.Font(), label->text, pixelSize)), std::max(size.y, pixelSize)};
      at.x = std::clamp(at.x, area.x + extent.x * 0.5f, area.x + area.width - extent.x * 0.5f);
      at.y = std::min(at.y, area.y + area.height - extent.y * 0.5f);
      // A customer's card keeps its place over the customer's head; the text makes way for it.
      UiRect rect = Centred(at, extent);
      std::uint8_t placed = 1;
      LayOutOrDrop(std::span(&rect, 1), std::span(&placed, 1), panelRects_, area, kPanelGap * uiScale,
                   std::numeric_limits<float>::max());
      if (!placed) continue;
      at = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
      labelRects_.push_back(rect);
      PaintText(*label, Centred(at, size), uiScale, 1.0f, batch);
    }
  }
  // Signs are laid out in their order, the cards kept clear, and a sign that would have to move
  // off its pad is left out: it is drawn again once the player comes near it.
  // At equal rank, scene order decides (a stable sort would take a buffer from the heap).
  std::sort(signs_.begin(), signs_.end(),
            [](const Sign& a, const Sign& b) { return a.rank != b.rank ? a.rank < b.rank : a.order < b.order; });
  for (const Sign& sign : signs_) signRects_.push_back(sign.plate);
  shown_.assign(signRects_.size(), 1);
  const float gap = kPanelGap * uiScale * 0.5f;
  taken_.assign(panelRects_.begin(), panelRects_.end());
  taken_.insert(taken_.end(), labelRects_.begin(), labelRects_.end());
  LayOutOrDrop(signRects_, shown_, taken_, area, gap, kSignNudge * uiScale);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < signs_.size(); ++i) {
    if (!shown_[i]) continue;
    const SceneObject& sign = *signs_[i].object;
    PaintSign(*sign.GetComponent<Image>(), *sign.GetComponent<TextLabel>(), signRects_[i], uiScale, batch);
    signRects_[kept++] = signRects_[i];
    signObjects_.push_back(&sign);
  }
  signRects_.resize(kept);
}

std::optional<float> HudPainter::SignRank(const SceneObject& sign) const {
  const Vec3 at = sign.Node().Position();
  const auto onFloor = [&](Vec3 other) { return std::hypot(other.x - at.x, other.z - at.z); };
  if (guideTarget_ && onFloor(*guideTarget_) <= kGuideSignReach) return -1.0f;
  // Without a player (the loading screen), every sign is as near as any other.
  if (!player_) return 0.0f;
  const float distance = onFloor(*player_);
  if (distance > kSignReach) return std::nullopt;
  return distance;
}

Vec2 HudPainter::SignSize(const TextLabel& label, float uiScale) const {
  const float pixelSize = label.fontSize * uiScale;
  const float side = pixelSize * 1.3f;
  const float padding = pixelSize * 0.3f;
  return {padding * 3.0f + side + LineWidth(atlas_.Font(), label.text, pixelSize), side + padding * 2.0f};
}

void HudPainter::PaintSign(const Image& icon, const TextLabel& label, const UiRect& plate, float uiScale,
                           HudBatch& batch) {
  const float pixelSize = label.fontSize * uiScale;
  const float side = pixelSize * 1.3f;
  const float padding = pixelSize * 0.3f;
  const float textWidth = plate.width - padding * 3.0f - side;
  PaintSprite(*atlas_.Sprites().Find(sprite_names::kPanel), plate, uiScale * 0.4f, kSignBacking, batch);
  PaintImage(icon, {plate.x + padding, plate.y + padding, side, side}, uiScale, icon.color, batch);
  const float textLeft = plate.x + padding * 2.0f + side;
  PaintText(label, {textLeft, plate.y, textWidth + padding, plate.height}, uiScale, 1.0f, batch);
}

void HudPainter::LayOutPanels(const UiRect& area, float uiScale) {
  if (!camera_) {
    panels_.clear();
    return;
  }
  std::size_t shown = 0;
  for (WorldPanel& panel : panels_) {
    const auto point = ProjectToScreen(*camera_, panel.object->Node().Position());
    if (!point) continue;
    panel.screen = point->pixels;
    panel.depth = point->depth;
    const SceneNode* customer = panel.object->Node().Parent();
    panel.served = customer && std::find(served_.begin(), served_.end(), &customer->Object()) != served_.end();
    panels_[shown++] = panel;
  }
  panels_.resize(shown);
  // The customers being served first, then the nearest: they keep their places and the others
  // make room.
  std::sort(panels_.begin(), panels_.end(), [](const WorldPanel& a, const WorldPanel& b) {
    return a.served != b.served ? a.served : a.depth < b.depth;
  });

  for (const WorldPanel& panel : panels_) {
    // A full card: the kind's name in a row above the icon and the count. A small one: the icon
    // and the count, as wide as they are.
    const Vec2 size = panel.served ? Vec2(kPanelWidth, 2.0f * kPanelRow + 2.0f * kPanelPadding) * uiScale
                                   : Vec2(kSmallPanelWidth, kPanelRow + 2.0f * kPanelPadding) * uiScale;
    // The card stands on the point over the customer's head.
    panelRects_.push_back({panel.screen.x - size.x * 0.5f, panel.screen.y, size.x, size.y});
  }
  // Every full card is laid out; a small card that would have to move far from its customer, into
  // the shop, is left out.
  const auto served = static_cast<std::size_t>(
      std::count_if(panels_.begin(), panels_.end(), [](const WorldPanel& panel) { return panel.served; }));
  const std::span<UiRect> full(panelRects_.data(), served);
  const std::span<UiRect> small(panelRects_.data() + served, panelRects_.size() - served);
  const float gap = kPanelGap * uiScale;
  LayOutWorldPanels(full, area, gap);
  shown_.assign(panelRects_.size(), 1);
  LayOutOrDrop(small, std::span(shown_).subspan(served), full, area, gap, kSmallPanelNudge * uiScale);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    if (!shown_[i]) continue;
    panels_[kept] = panels_[i];
    panelRects_[kept++] = panelRects_[i];
  }
  panels_.resize(kept);
  panelRects_.resize(kept);
}

void HudPainter::PaintPanels(float uiScale, HudBatch& batch) {
  // Far cards first, so that the near ones lie on top should any still touch.
  for (std::size_t i = panels_.size(); i-- > 0;) PaintPanel(panels_[i], panelRects_[i], uiScale, batch);
}

void HudPainter::PaintPanel(const WorldPanel& panel, const UiRect& rect, float uiScale, HudBatch& batch) {
  PaintSprite(*atlas_.Sprites().Find(sprite_names::kPanel), rect, uiScale * 0.5f, kPanelBacking, batch);
  const float padding = kPanelPadding * uiScale;
  const float row = kPanelRow * uiScale;
  const Image* icon = nullptr;
  const TextLabel* last = nullptr;
  float top = rect.y + rect.height - padding;
  for (const SceneNode* child : panel.object->Node().Children()) {
    const SceneObject& object = child->Object();
    if (!object.ActiveInScene()) continue;
    if (const Image* image = LiveComponent<Image>(object); image && !image->sprite.empty()) icon = image;
    if (const TextLabel* label = LiveComponent<TextLabel>(object)) {
      // The rows above the count (the kind's name) only on a full card.
      if (last && panel.served) {
        PaintText(*last, {rect.x + padding, top - row, rect.width - 2.0f * padding, row}, uiScale, 1.0f, batch);
        top -= row;
      }
      last = label;
    }
  }
  // The icon sits beside the last row, the count of what the customer still wants.
  float textLeft = rect.x + padding;
  if (icon) {
    const float side = kPanelIcon * uiScale;
    PaintImage(*icon, {textLeft, top - row + (row - side) * 0.5f, side, side}, uiScale, icon->color, batch);
    textLeft += side;
  }
  if (last) PaintText(*last, {textLeft, top - row, rect.x + rect.width - padding - textLeft, row}, uiScale, 1.0f, batch);
}

void HudPainter::PaintGuide(Vec2 drawable, float uiScale, HudBatch& batch) {
  guideTarget_.reset();
  if (!guide_ || !guide_->HasTarget() || !camera_) return;
  guideTarget_ = guide_->Target();
  const Sprite& arrow = *atlas_.Sprites().Find(sprite_names::kArrow);
  const float margin = kGuideMargin * uiScale;
  const UiRect area{margin, margin, drawable.x - 2.0f * margin, bandBottom_ - 2.0f * margin};
  const float bounce = kGuideBounce * uiScale * std::abs(std::sin(time_ * kGuideBounceRate * 3.14159265f));
  const Vec3 seen = camera_->WorldToScreenPoint(guide_->Target());
  const Vec2 point{seen.x, seen.y};
  const bool inFront = seen.z > 0.0f;
  const Vec2 size = kGuideArrow * uiScale;
  const bool onScreen = inFront && point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y &&
                        point.y <= area.y + area.height;
  if (onScreen) {
    const float reach = (kGuideLift + kGuideBounce) * uiScale + size.y;
    if (point.y + reach <= area.y + area.height) {
      // The tip over the pad, the arrow above it, bouncing.
      const Vec2 tip{point.x, point.y + kGuideLift * uiScale + bounce};
      batch.AddQuad({tip.x - size.x * 0.5f, tip.y, size.x, size.y}, arrow.uv, {1.0f, 1.0f, 1.0f, 1.0f});
      guideArrow_ = GuideArrow{tip, false};
      return;
    }
    // A pad just below the HUD band: the arrow stands under it, pointing up.
    const Vec2 tip{point.x, point.y - kGuideLift * uiScale * 0.5f - bounce};
    batch.AddTurnedQuad({tip.x, tip.y - size.y * 0.5f}, size, 3.14159265f, arrow.uv, {1.0f, 1.0f, 1.0f, 1.0f});
    guideArrow_ = GuideArrow{tip, false};
    return;
  }
  // Out of sight: from the middle of the area towards the target (away from it, behind the
  // camera, where the projection comes out mirrored), to the area's edge.
  const Vec2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
  Vec2 toward = (point - middle) * (inFront ? 1.0f : -1.0f);
  if (glm::length(toward) < 1e-3f) toward = {0.0f, -1.0f};
  toward = glm::normalize(toward);
  const Vec2 edge = kEdgeArrow * uiScale;
  const Vec2 reach{area.width * 0.5f - edge.y * 0.5f, area.height * 0.5f - edge.y * 0.5f};
  const float along = std::min(std::abs(toward.x) > 1e-4f ? reach.x / std::abs(toward.x) : 1e9f,
                               std::abs(toward.y) > 1e-4f ? reach.y / std::abs(toward.y) : 1e9f);
  const Vec2 centre = middle + toward * (std::max(along, 0.0f) - bounce * 0.5f);
  // The sprite points down; turned so that it points along `toward`.
  const float turn = std::atan2(toward.y, toward.x) + 3.14159265f * 0.5f;
  batch.AddTurnedQuad(centre, edge, turn, arrow.uv, {1.0f, 1.0f, 1.0f, 1.0f});
  guideArrow_ = GuideArrow{centre + toward * (edge.y * 0.5f), true};
}

void HudPainter::PaintCanvasTree(SceneObject& object, float alpha, HudBatch& batch) {
  if (!object.ActiveInScene()) return;
  if (const PanelGroup* group = object.GetComponent<PanelGroup>(); group && group->Enabled()) alpha *= group->alpha;
  if (alpha <= 0.0f) return;

  if (const UiNode* ui = object.GetComponent<UiNode>()) {
    const UiRect rect = ui->ScreenRect();
    const float scale = std::abs(ui->Node().LossyScale().y);
    const Button* button = LiveComponent<Button>(object);
    const float shade = button && !button->interactable ? kIdleButtonShade : 1.0f;
    const Color shading{shade, shade, shade, alpha};

    if (const Image* image = LiveComponent<Image>(object)) {
      PaintImage(*image, rect, scale, image->color * shading, batch);
    } else if (button) {
      const Sprite& plate = *atlas_.Sprites().Find(sprite_names::kButton);
      PaintSprite(plate, rect, scale, kButtonPlate * shading, batch);
    }
    if (const OnScreenJoystick* stick = LiveComponent<OnScreenJoystick>(object)) {
      const StickLook look = LookOfStick(rect, stick->Direction());
      const float shown = alpha * (look.pushed ? 1.0f : kRestingStickAlpha);
      const Color white{1.0f, 1.0f, 1.0f, shown};
      batch.AddQuad(Centred(look.baseCentre, Vec2(look.baseRadius * 2.0f)),
                    atlas_.Sprites().Find(sprite_names::kJoystickBase)->uv, white);
      batch.AddQuad(Centred(look.knobCentre, Vec2(look.knobRadius * 2.0f)),
                    atlas_.Sprites().Find(sprite_names::kJoystickKnob)->uv, white);
    }
    if (const TextLabel* label = LiveComponent<TextLabel>(object)) PaintText(*label, rect, scale, alpha, batch);
    // The guide shows only while the panel it lives on is fully shown: not during a glide.
    if (const NewcomerGuide* guide = LiveComponent<NewcomerGuide>(object); guide && alpha >= 1.0f) guide_ = guide;
  }
  for (SceneNode* child : object.Node().Children()) PaintCanvasTree(child->Object(), alpha, batch);
}

void HudPainter::PaintImage(const Image& image, const UiRect& rect, float uiScale, Color tint, HudBatch& batch) {
  const Sprite& sprite = SpriteOf(image);
  if (const auto* bar = dynamic_cast<const BarImage*>(&image)) {
    // The bar fills from its left edge; the sprite is cut, not squeezed.
    const float fill = bar->FillAmount();
    if (fill <= 0.0f) return;
    UvRect uv = sprite.uv;
    uv.u1 = uv.u0 + (uv.u1 - uv.u0) * fill;
    batch.AddQuad({rect.x, rect.y, rect.width * fill, rect.height}, uv, tint);
    return;
  }
  PaintSprite(sprite, rect, uiScale, tint, batch);
}

void HudPainter::PaintSprite(const Sprite& sprite, const UiRect& rect, float uiScale, Color color, HudBatch& batch) {
  if (sprite.sliceShare > 0.0f)
    batch.AddNineSlice(rect, sprite.uv, sprite.sliceShare, kPlateBorderUnits * uiScale, color);
  else
    batch.AddQuad(rect, sprite.uv, color);
}

void HudPainter::PaintText(const TextLabel& label, const UiRect& box, float uiScale, float alpha, HudBatch& batch) {
  if (label.text.empty()) return;
  const float pixelSize = label.fontSize * uiScale;
  glyphs_.clear();
  LayOutText(atlas_.Font(), label.text, pixelSize, box, label.alignment, glyphs_);
  const Color color = WithAlpha(label.color, alpha);
  for (const GlyphQuad& glyph : glyphs_)
    batch.AddQuad({glyph.x0, glyph.y0, glyph.x1 - glyph.x0, glyph.y1 - glyph.y0}, glyph.uv, color);
}

const Sprite& HudPainter::SpriteOf(const Image& image) {
  const std::string& name = image.sprite;
  if (name.empty()) return atlas_.Sprites().Plain();
  if (const Sprite* sprite = atlas_.Sprites().Find(name)) return *sprite;
  if (std::find(unknownSprites_.begin(), unknownSprites_.end(), name) == unknownSprites_.end()) {
    unknownSprites_.push_back(name);
    spdlog::warn("{}: Image.sprite '{}' is not a sprite the HUD draws; expected one of cash-icon, coin-icon, "
                 "gear-icon, close-icon, switch-on, switch-off, diamond-icon, ring-icon, crown-icon, stone-icon, pickup-icon, drop-icon, arrow, panel, "
                 "button, joystick-base, joystick-knob, or empty; drawing a plain rectangle",
                 image.Object().Path(), name);
  }
  return atlas_.Sprites().Plain();
}

}  // namespace larkspin
