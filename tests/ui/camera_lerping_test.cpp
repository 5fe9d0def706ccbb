/*
 * Follows the dummy camera through a whole move: it stands still for 1 s at the main camera's
 * pose, glides to a target, holds there and glides back before the main camera takes over again.
 * MovingShop adds a showcase to glide to, and StartMove notes the starting pose that later
 * positions are measured against. Frames last 0.125 s, and a glide's final write falls one frame
 * short, so expected positions use kLastFraction instead of the target itself. The controls and
 * the HUD are faded while a move runs and must come back however it ends.
 */
#include "ui/camera_lerping.h"

#include <gtest/gtest.h>

#include <vector>

#include "heap_allocations.h"
#include "screens_shop.h"

namespace larkspin {
namespace {

using screens::kFrame;
using screens::Near;
using screens::SameRotation;
using screens::ScreensSave;
using screens::ScreensShop;

const Vec3 kShowcase{20, 5, 0};
const Vec3 kShowcaseAngles{20, -90, 0};
// The glide's last write, 1.375 s into 1.5 s: it stops a frame's step short of its end.
constexpr float kLastFraction = 11.0f / 12.0f;

// The shop with a point of interest to show, and the dummy camera's pose frame by frame.
struct MovingShop : ScreensShop {
  SceneObject* showcase = nullptr;
  Vec3 start{0.0f};
  Quat startRotation{};
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;

  explicit MovingShop(ScreensSave& save, screens::ScreensOptions options = {}) : ScreensShop(save, options) {
    showcase = &scene.CreateObject("Showcase");
    showcase->Node().SetPosition(kShowcase);
    showcase->Node().SetEulerAngles(kShowcaseAngles);
    Frames(1);
  }

  // The pose is read before the move starts, because the main camera may follow the player or be
  // turned while the dummy is away.
  void StartMove() {
    start = mainCam->Node().Position();
    startRotation = mainCam->Node().Rotation();
    lerp->StartLerpActivity(showcase->Node());
  }
  // Records one pose per frame, so positions[i] is the pose after i + 1 watched frames. Frames
  // stepped in other ways leave no entry.
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      positions.push_back(dummy->Node().Position());
      rotations.push_back(dummy->Node().Rotation());
    }
  }
  // Frames until the move is over.
  int WatchToTheEnd() {
    int frames = 0;
    // The cap of 100 frames is 12.5 s, about twice the length of a move, so a move that never ends
    // fails a check and does not hang the test.
    while (lerp->IsMoving() && frames < 100) {
      Watch(1);
      ++frames;
    }
    return frames;
  }
};

TEST(CameraLerpingTest, AMoveGlidesOutHoldsAndGlidesBackToWhereTheMainCameraHasGone) {
  ScreensSave saved;
  // With the first run over, the main camera keeps the usual offset from the player, which the
  // expected way home relies on.
  saved.EndFirstRun();
  MovingShop shop(saved);
  shop.StartMove();
  EXPECT_TRUE(shop.lerp->IsMoving());
  EXPECT_EQ(shop.lerp->target, &shop.showcase->Node());
  EXPECT_TRUE(Near(shop.dummy->Node().Position(), shop.start));
  EXPECT_TRUE(SameRotation(shop.dummy->Node().Rotation(), shop.startRotation));
  EXPECT_TRUE(shop.DummyCameraRenders());
  EXPECT_FALSE(shop.mainCamera->Enabled());
  EXPECT_EQ(shop.controls->alpha, 0.0f);
  EXPECT_EQ(shop.hud->alpha, 0.0f);

  // Seven frames are 0.875 s, still inside the first second of stillness.
  shop.Watch(7);
  EXPECT_TRUE(Near(shop.positions.back(), shop.start)) << "1 s of stillness first";
  shop.StepFor(2.0f);
  // Eleven twelfths of the way, since the glide never writes the showcase's own position.
  const Vec3 out = shop.start + (kShowcase - shop.start) * kLastFraction;
  EXPECT_TRUE(Near(shop.dummy->Node().Position(), out));

  // The player walks on during the hold; the way back ends where the main camera is by then.
  shop.PlacePlayer({0, 0, 6});
  shop.StepFor(1.0f);
  EXPECT_TRUE(Near(shop.dummy->Node().Position(), out)) << "held for 2 s";
  // The main camera follows the player, so its place is the player's new position plus the usual
  // offset.
  const Vec3 home = Vec3(0, 0, 6) + screens::kUsualOffset;
  const int frames = shop.WatchToTheEnd();
  // The way back starts from where the dummy really stands, out, and again stops a twelfth short.
  // The rest is covered when the main camera takes over.
  EXPECT_TRUE(Near(shop.dummy->Node().Position(), out + (home - out) * kLastFraction));
  // About 6.2 s in all, to the frame.
  EXPECT_NEAR(static_cast<float>(7 + 16 + 1 + 8 + frames) * kFrame, 6.2f, 0.25f);

  EXPECT_TRUE(shop.MainCameraRenders());
  EXPECT_FALSE(shop.dummyCamera->Enabled());
  EXPECT_EQ(shop.controls->alpha, 1.0f);
  EXPECT_TRUE(shop.controls->interactable);
  EXPECT_EQ(shop.hud->alpha, 1.0f);
  // The target is left on the main camera after a move and is not cleared.
  EXPECT_EQ(shop.lerp->target, &shop.mainCam->Node());
}

TEST(CameraLerpingTest, OutsideTheStoneStepOnlyThePositionGlides) {
  ScreensSave saved;
  saved.EndFirstRun();
  // There is a tutorial here but play is not pressed, so isStoneTutorial is unset and the rotation
  // must stay as it was.
  MovingShop shop(saved, {.steps = 1});
  shop.StartMove();
  shop.Watch(1);
  shop.WatchToTheEnd();
  for (const Quat& rotation : shop.rotations) ASSERT_TRUE(SameRotation(rotation, shop.startRotation));
  // Each write moves the dummy further along the way, out and then back.
  EXPECT_GT(Distance(shop.start, shop.positions[10]), Distance(shop.start, shop.positions[9]));
  EXPECT_TRUE(SameRotation(shop.mainCam->Node().Rotation(), EulerToQuat(screens::kUsualAngles)));
}

TEST(CameraLerpingTest, TheStoneStepPutsTheUsualViewBackOneSecondInAndClearsItsFlagAfter) {
  ScreensSave saved;  // a first run: the main camera looks from the first-run angle
  MovingShop shop(saved, {.steps = 1});
  shop.tutorial->isStoneTutorial = true;
  // Any value other than 15 would do; it makes the reset checked below visible.
  shop.movement->rotateSpeed = 3.0f;
  shop.StartMove();
  // At 0.875 s the first-run view is still in place, and the next frame reaches 1 s and swaps it.
  shop.Frames(7);
  EXPECT_TRUE(SameRotation(shop.mainCam->Node().Rotation(), EulerToQuat(screens::kFirstRunAngles)));
  EXPECT_EQ(shop.follow->offSet, screens::kFirstRunOffset);
  EXPECT_TRUE(shop.movement->DifferentCam);

  shop.Frames(1);
  EXPECT_TRUE(SameRotation(shop.mainCam->Node().Rotation(), EulerToQuat(screens::kUsualAngles)));
  EXPECT_EQ(shop.follow->offSet, screens::kUsualOffset);
  EXPECT_EQ(shop.movement->rotateSpeed, 15.0f);
  EXPECT_FALSE(shop.movement->DifferentCam);
  // Behind the dummy camera, which still renders.
  EXPECT_TRUE(shop.DummyCameraRenders());
  EXPECT_FALSE(shop.mainCamera->Enabled());

  shop.StepFor(1.5f);
  const Quat toward = EulerToQuat(kShowcaseAngles);
  // The glide starts from the first-run rotation noted at the start, although the main camera has
  // been turned to the usual view since then.
  EXPECT_TRUE(SameRotation(shop.dummy->Node().Rotation(), NLerp(shop.startRotation, toward, kLastFraction)));
  EXPECT_TRUE(shop.tutorial->isStoneTutorial) << "read during the move";
  shop.StepFor(2.0f);
  // Taken during the hold, 4.5 s into the move, to compare with the rotation after the way back.
  const Quat held = shop.dummy->Node().Rotation();
  shop.WatchToTheEnd();
  EXPECT_FALSE(shop.tutorial->isStoneTutorial);
  EXPECT_TRUE(SameRotation(shop.dummy->Node().Rotation(), held)) << "the rotation is not glided back";
  EXPECT_TRUE(shop.MainCameraRenders());
}

TEST(CameraLerpingTest, ASecondMoveDuringAMoveIsDroppedAndOneAfterItIsTaken) {
  ScreensSave saved;
  saved.EndFirstRun();
  MovingShop shop(saved);
  SceneObject& elsewhere = shop.scene.CreateObject("Elsewhere");
  elsewhere.Node().SetPosition({-30, 5, 0});
  shop.StartMove();
  // Half a second in, the dummy has not begun to glide, yet the move already counts as running.
  shop.StepFor(0.5f);
  shop.lerp->StartLerpActivity(elsewhere.Node());
  EXPECT_EQ(shop.lerp->target, &shop.showcase->Node());
  shop.StepFor(2.5f);
  // The full glide towards the showcase shows that the second request neither redirected nor
  // restarted the first.
  EXPECT_TRUE(Near(shop.dummy->Node().Position(), shop.start + (kShowcase - shop.start) * kLastFraction));
  shop.WatchToTheEnd();
  // The mover is at rest afterwards, so the dropped request was not queued either.
  EXPECT_TRUE(shop.MainCameraRenders());

  shop.lerp->StartLerpActivity(elsewhere.Node());
  EXPECT_TRUE(shop.lerp->IsMoving());
  EXPECT_EQ(shop.lerp->target, &elsewhere.Node());
  EXPECT_TRUE(shop.DummyCameraRenders());
}

// Two-second frames: each glide writes where it starts, sees its time is up, and waits 0.1 s.
TEST(CameraLerpingTest, FramesLongerThanTheGlideWriteOnlyTheStartPosition) {
  ScreensSave saved;
  saved.EndFirstRun();
  MovingShop shop(saved);
  shop.StartMove();
  std::vector<Vec3> positions;
  // Four frames of 2 s are 8 s, longer than a whole move. The way back starts from where the dummy
  // stands, which is still the start, so both glides write the same place.
  for (int i = 0; i < 4; ++i) {
    shop.scene.Step(2.0f);
    positions.push_back(shop.dummy->Node().Position());
  }
  EXPECT_FALSE(shop.lerp->IsMoving());
  for (const Vec3& position : positions) EXPECT_TRUE(Near(position, shop.start));
  EXPECT_TRUE(shop.MainCameraRenders());
}

TEST(CameraLerpingTest, AMoverSwitchedOffMidwayGivesTheMainCameraAndTheControlsBack) {
  ScreensSave saved;
  saved.EndFirstRun();
  MovingShop shop(saved);
  shop.StartMove();
  // Two seconds in lies within the glide out, which runs from 1 s to 2.5 s, so neither end of the
  // move has been reached.
  shop.StepFor(2.0f);
  shop.dummy->SetActive(false);
  EXPECT_FALSE(shop.lerp->IsMoving());
  EXPECT_TRUE(shop.MainCameraRenders());
  EXPECT_EQ(shop.controls->alpha, 1.0f);
  EXPECT_EQ(shop.hud->alpha, 1.0f);

  // While inactive it shows nothing; once back it moves again.
  shop.lerp->StartLerpActivity(shop.showcase->Node());
  // The request is refused outright: accepting it would fade the controls with no running mover to
  // bring them back.
  EXPECT_FALSE(shop.lerp->IsMoving());
  EXPECT_TRUE(shop.controls->interactable);
  shop.dummy->SetActive(true);
  shop.StartMove();
  EXPECT_TRUE(shop.lerp->IsMoving());
}

TEST(CameraLerpingTest, AMoveTouchesNoHeapOnceOneHasRun) {
  ScreensSave saved;
  saved.EndFirstRun();
  MovingShop shop(saved);
  // The first move may allocate, for instance to set up storage that later moves use again, so it
  // runs before the count is taken.
  shop.StartMove();
  shop.FinishCameraMove();

  const std::size_t heap = heap::HeapAllocations();
  shop.StartMove();
  // Uses StepFor and not Watch, whose vectors grow and would add allocations of their own.
  shop.StepFor(3.0f);
  const Vec3 out = shop.dummy->Node().Position();
  shop.FinishCameraMove();
  EXPECT_EQ(heap::HeapAllocations(), heap);
  // Shows that the measured move really glided, since a move that was dropped would also leave the
  // count unchanged.
  EXPECT_TRUE(Near(out, shop.start + (kShowcase - shop.start) * kLastFraction));
  EXPECT_FALSE(shop.lerp->IsMoving());
}

}  // namespace
}  // namespace larkspin
