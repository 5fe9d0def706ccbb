/*
 * Moves a note a little further on each physics step, up to the HUD icon or down into the world.
 * MoveToCanvas and CanvasToWorldPoint set the target, the start time, the journey length and the
 * direction flag `canGiveCash`, then OnFixedUpdate runs FlyUp or FlyDown while `canMove` is set.
 * Both flights end by deactivating the note and handing it to the pool in Land. `target` is a
 * screen point on the way up and a world point on the way down, so the flag and the target must be
 * set together.
 */
#include "economy/coin_anim.h"

#include "items/game_globals.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/sequences/tweens.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

constexpr float kPoppedIcon = 1.3f;
constexpr float kRestingIcon = 1.0f;

}  // namespace

void CoinAnim::Describe(FieldTable<CoinAnim>& table) {
  table.Field("mainCamera", &CoinAnim::mainCamera)
      .Field("speed", &CoinAnim::speed)
      .Field("TargetScale", &CoinAnim::TargetScale);
}

void CoinAnim::OnCreate() { FindMainCamera(); }

// A note built in the same load as the UI manager, but before it, finds it only at its flight.
void CoinAnim::FindMainCamera() {
  if (!mainCamera && UIManager::instance) mainCamera = UIManager::instance->MainCamera();
}

// Remembered for OnDisable, which puts it back: FlyDown changes the node's scale, and a pooled
// note would otherwise begin its next flight at the size the last one ended with.
void CoinAnim::OnEnable() { ActualScale = Node().LocalScale(); }

void CoinAnim::OnDisable() {
  Node().SetLocalScale(ActualScale);
  Node().SetLocalEulerAngles(Vec3(0.0f));
}

void CoinAnim::MoveToCanvas(SceneNode& targetTransform, std::int32_t earnings) {
  coinsEarning = earnings;
  target = targetTransform.Position();
  canGiveCash = true;
  Object().SetActive(true);
  startTime = GetScene().Time();
  FindMainCamera();
  if (mainCamera)
    journeyLength = Distance(Node().Position(), mainCamera->ScreenToWorldPoint(target + Vec3(0.0f, 0.0f, kIconDepth)));
  PopIcon(kPoppedIcon);
  canMove = true;
}

void CoinAnim::CanvasToWorldPoint(Vec3 targetTransform, Vec3 offset, Vec3 offset2) {
  target = targetTransform + offset2;
  Object().SetActive(true);
  startTime = GetScene().Time();
  FindMainCamera();
  const SceneObject* icon = UIManager::instance ? UIManager::instance->coinTransform : nullptr;
  // Without a camera or an icon the note falls from wherever it already is.
  if (mainCamera && icon) {
    const Vec3 screen = icon->Node().Position() + Vec3(0.0f, 0.0f, kIconDepth) + offset;
    Node().SetPosition(mainCamera->ScreenToWorldPoint(screen));
  }
  journeyLength = Distance(Node().Position(), targetTransform);
  canMove = true;
  canGiveCash = false;
}

void CoinAnim::OnFixedUpdate() {
  if (!canMove) return;
  if (canGiveCash)
    FlyUp();
  else
    FlyDown();
}

// A flight of no length has arrived.
float CoinAnim::Progress(float rate, float factor) const {
  if (journeyLength <= 0.0f) return 1.0f;
  // With a length of 10, a rate of 20 and a factor of 1, the share is 0.2 after 0.1 s and reaches
  // 1 after 0.5 s, which puts the note right on its end point. The clamp keeps a later step from
  // overshooting.
  return Clamp01((GetScene().Time() - startTime) * rate / journeyLength * factor);
}

void CoinAnim::FlyUp() {
  // The note stays where it is with `canMove` still set, so the next step tries again.
  if (!mainCamera) return;
  screenToTarget = mainCamera->ScreenToWorldPoint(target + Vec3(0.0f, 0.0f, kIconDepth));
  const float share = Progress(GameGlobals::cashMoveToTop, speed);
  const Vec3 position = Node().Position();
  const Vec3 moved = position + (screenToTarget - position) * share;
  Node().SetPosition(moved);
  if (Distance(moved, screenToTarget) >= kArrivalDistance) return;
  Object().SetActive(false);
  // Undoes the enlargement made at the start of the flight. The scales are absolute, so notes
  // launched close together leave the icon at 1.3 and do not multiply it.
  PopIcon(kRestingIcon);
  Land();
}

void CoinAnim::FlyDown() {
  const float share = Progress(GameGlobals::cashMoveToDown, 1.0f);
  const Vec3 scale = Node().LocalScale();
  // Scale and position use the same share of what remains: from 1 towards 0.5, a share of 0.2
  // gives 0.9.
  Node().SetLocalScale(scale + (TargetScale - scale) * share);
  const Vec3 position = Node().Position();
  const Vec3 moved = position + (target - position) * share;
  Node().SetPosition(moved);
  if (Distance(moved, target) >= kArrivalDistance) return;
  Object().SetActive(false);
  Land();
}

void CoinAnim::Land() {
  // Both flights deactivate the note before this call. Without a pool it simply stays inactive.
  if (NamedPool* pool = NamedPool::Instance()) pool->Return(Object());
  canMove = false;
}

void CoinAnim::PopIcon(float scale) const {
  SceneObject* icon = UIManager::instance ? UIManager::instance->coinAnime : nullptr;
  if (icon) Tweens::Of(GetScene()).ScaleLocal(icon->Node(), scale, 0.0f, {.ease = EaseType::SineIn});
}

}  // namespace larkspin
