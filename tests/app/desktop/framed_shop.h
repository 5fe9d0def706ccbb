#pragma once
// The shop run as the window runs it, without a window: fitted to the window's pixels, stepped,
// then framed; with what the player sees of the shop's parts.

#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "app/desktop/game_window.h"
#include "economy/collect_money_trigger.h"
#include "economy/item_unlocker.h"
#include "player/container_trigger.h"
#include "platform/ui/shape_renderer.h"
#include "production/converter.h"
#include "production/machine_activities.h"
#include "shop/table.h"
#include "app/desktop/hud/hud_band.h"
#include "app/desktop/render/view_camera.h"
#include "app/desktop/render/view_framing.h"
#include "app/desktop/screen_layout.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "scenes/shop_fixture.h"

namespace larkspin::test {

struct ScreenRect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

inline std::string Describe(const ScreenRect& r) {
  return "(" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + ") to (" + std::to_string(r.x1) + ", " +
         std::to_string(r.y1) + ")";
}

inline bool IsMachineTableOrPad(const SceneObject& object) {
  return object.GetComponent<Converter>() || object.GetComponent<Table>() || object.GetComponent<ContainerTrigger>() ||
         object.GetComponent<MachineActivities>() || object.GetComponent<CollectMoneyTrigger>() ||
         object.GetComponent<ItemUnlocker>();
}

// Where the part's drawn boxes (its pad, its body) land on the screen; its own point when it
// draws none.
inline ScreenRect Projected(const SceneCamera& camera, const SceneObject& part) {
  ScreenRect rect;
  const auto take = [&](Vec3 world) {
    const Vec3 seen = camera.WorldToScreenPoint(world);
    rect.x0 = std::min(rect.x0, seen.x);
    rect.x1 = std::max(rect.x1, seen.x);
    rect.y0 = std::min(rect.y0, seen.y);
    rect.y1 = std::max(rect.y1, seen.y);
  };
  take(part.Node().Position());
  for (const SceneNode* child : part.Node().Children()) {
    const auto* look = child->Object().GetComponent<ShapeRenderer>();
    if (!child->Object().ActiveInScene() || !look || look->shape != PrimitiveShape::Box) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f};
      take(Vec3(child->LocalToWorld() * Vec4(local, 1.0f)));
    }
  }
  return rect;
}

inline void CollectParts(SceneNode& node, std::vector<const SceneObject*>& parts) {
  for (SceneNode* child : node.Children()) {
    if (!child->Object().ActiveInScene()) continue;
    if (IsMachineTableOrPad(child->Object())) parts.push_back(&child->Object());
    CollectParts(*child, parts);
  }
}

// The shop run as the window runs it: fitted to the window, stepped, then framed.
class FramedShop {
 public:
  FramedShop(Scene& scene, PixelSize window) : scene_(scene), window_(window) {}

  void Frame() {
    FitScreen(scene_, window_);
    scene_.Step(test::kFrame);
    FitScreen(scene_, window_);
    framing_.Frame(scene_, Drawable(), test::kFrame);
  }
  // As the window draws a scene it has just brought to life: framed before it has stepped.
  void FrameBeforeStep() {
    FitScreen(scene_, window_);
    framing_.Frame(scene_, Drawable(), test::kFrame);
  }
  Vec2 Drawable() const { return {static_cast<float>(window_.width), static_cast<float>(window_.height)}; }
  float BandBottom() const { return HudBandBottom(*scene_.Find("HUD"), Drawable().y); }
  const SceneCamera& View() const { return *FindViewCamera(scene_); }

  // Every live machine, table and pad on screen and below the band; the failures, named.
  std::string PartsOutOfFrame(const std::vector<std::string>& only = {}) const {
    std::vector<const SceneObject*> parts;
    CollectParts(scene_.RootNode(), parts);
    std::string out;
    const float band = BandBottom();
    for (const SceneObject* part : parts) {
      if (!only.empty() && std::find(only.begin(), only.end(), part->Path()) == only.end()) continue;
      const ScreenRect rect = Projected(View(), *part);
      constexpr float kSlack = 0.5f;
      if (rect.x0 < -kSlack || rect.y0 < -kSlack || rect.x1 > Drawable().x + kSlack || rect.y1 > band + kSlack)
        out += part->Path() + " at " + Describe(rect) + "; ";
    }
    return out;
  }
  // The paths of the live machines, tables and pads whose point on the floor is within `metres`
  // of `at`.
  std::vector<std::string> PartsNear(Vec3 at, float metres) const {
    std::vector<const SceneObject*> parts;
    CollectParts(scene_.RootNode(), parts);
    std::vector<std::string> near;
    for (const SceneObject* part : parts) {
      const Vec3 to = part->Node().Position() - at;
      if (std::hypot(to.x, to.z) <= metres) near.push_back(part->Path());
    }
    return near;
  }
  // Every live machine, table and pad within `metres` of `at` on screen and below the band.
  std::string PartsNearOutOfFrame(Vec3 at, float metres) const {
    const std::vector<std::string> near = PartsNear(at, metres);
    return near.empty() ? "" : PartsOutOfFrame(near);
  }
  // How tall a character standing at `feet` shows on the screen, in pixels: characters are drawn
  // 1.9 m tall.
  float CharacterPixels(Vec3 feet) const {
    const Vec3 low = View().WorldToScreenPoint(feet);
    const Vec3 high = View().WorldToScreenPoint(feet + Vec3(0.0f, 1.9f, 0.0f));
    return std::hypot(high.x - low.x, high.y - low.y);
  }
  // Where the player's feet show on the screen.
  Vec3 PlayerOnScreen() const { return View().WorldToScreenPoint(scene_.Find("Player")->Node().Position()); }
  const ViewFraming& Framing() const { return framing_; }
  int PartCount() const {
    std::vector<const SceneObject*> parts;
    CollectParts(scene_.RootNode(), parts);
    return static_cast<int>(parts.size());
  }

 private:
  Scene& scene_;
  PixelSize window_;
  ViewFraming framing_;
};

}  // namespace larkspin::test
