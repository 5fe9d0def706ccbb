// The floating stick's maths: a drag from where the press went down, a full push at the radius.

#include "app/desktop/input/pointer_stick.h"

#include <gtest/gtest.h>

namespace larkspin {
namespace {

// The drag's end is a screen point, not an offset; the press is at (300, 200) with a radius of
// 100.
struct DragCase {
  const char* name;
  Vec2 to;
  Vec2 push;
};

class PointerStickDragTest : public testing::TestWithParam<DragCase> {};

// FarDownLeftStopsAtTheRim drags by (-300, -300), which over 100 is (-3, -3); it is scaled back to
// length 1 and keeps its direction, about (-0.707, -0.707). ThreeFourFive, (60, 80) over 100, lies
// exactly on the rim.
TEST_P(PointerStickDragTest, PushIsTheDragOverTheRadiusKeptInsideTheDisc) {
  PointerStick stick;
  stick.Press({300.0f, 200.0f}, 100.0f);
  const Vec2 push = stick.Drag(GetParam().to);
  EXPECT_NEAR(push.x, GetParam().push.x, 1e-5f);
  EXPECT_NEAR(push.y, GetParam().push.y, 1e-5f);
  EXPECT_EQ(stick.Axes(), push);
  EXPECT_LE(glm::length(push), 1.0f + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PointerStickDragTest,
    testing::Values(DragCase{"StillAtThePress", {300.0f, 200.0f}, {0.0f, 0.0f}},
                    DragCase{"HalfwayRight", {350.0f, 200.0f}, {0.5f, 0.0f}},
                    // Up the screen is forward: the UI's y grows upwards.
                    DragCase{"UpToTheRim", {300.0f, 300.0f}, {0.0f, 1.0f}},
                    DragCase{"FarDownLeftStopsAtTheRim", {0.0f, -100.0f}, {-0.70710678f, -0.70710678f}},
                    DragCase{"ThreeFourFive", {360.0f, 280.0f}, {0.6f, 0.8f}}),
    [](const testing::TestParamInfo<DragCase>& drag) { return std::string(drag.param.name); });

TEST(PointerStickTest, LettingGoCentresTheStickAndLaterDragsDoNothing) {
  PointerStick stick;
  stick.Press({10.0f, 10.0f}, 50.0f);
  stick.Drag({60.0f, 10.0f});
  stick.Release();
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(stick.Axes(), Vec2(0.0f));
  // Without a press there is no centre to measure from, so the result is zero and not a push from
  // the old one.
  EXPECT_EQ(stick.Drag({60.0f, 60.0f}), Vec2(0.0f));
}

TEST(PointerStickTest, ANewPressStartsFromWhereItGoesDown) {
  PointerStick stick;
  stick.Press({10.0f, 10.0f}, 50.0f);
  stick.Drag({60.0f, 10.0f});
  stick.Release();
  stick.Press({500.0f, 500.0f}, 50.0f);
  EXPECT_EQ(stick.Centre(), Vec2(500.0f, 500.0f));
  EXPECT_EQ(stick.Axes(), Vec2(0.0f));
  // 25 down over the radius of 50; measured from the old press at (10, 10), y would be positive.
  EXPECT_NEAR(stick.Drag({500.0f, 475.0f}).y, -0.5f, 1e-6f);
}

TEST(PointerStickTest, AStickWithNoSizeStillNeedsAFewPixelsForAFullPush) {
  PointerStick stick;
  stick.Press({0.0f, 0.0f}, 0.0f);
  // A radius of zero would mean dividing by zero; 2 pixels giving less than 1 shows that a least
  // radius above 2 is used.
  const Vec2 push = stick.Drag({2.0f, 0.0f});
  EXPECT_GT(push.x, 0.0f);
  EXPECT_LT(push.x, 1.0f);
}

// With twice the pixels, (10, 20) becomes x 10 * 2 = 20 and y (960 - 20) * 2 = 1880. A window of
// zero size gives zero instead of a division by zero.
TEST(WindowToDrawableTest, FlipsToABottomLeftOriginAndScalesToTheDrawablesPixels) {
  // A high-DPI screen: twice the pixels of the window's points.
  EXPECT_EQ(WindowToDrawable({10.0f, 20.0f}, {540.0f, 960.0f}, {1080.0f, 1920.0f}), Vec2(20.0f, 1880.0f));
  EXPECT_EQ(WindowToDrawable({0.0f, 0.0f}, {540.0f, 960.0f}, {540.0f, 960.0f}), Vec2(0.0f, 960.0f));
  EXPECT_EQ(WindowToDrawable({5.0f, 5.0f}, {0.0f, 0.0f}, {540.0f, 960.0f}), Vec2(0.0f));
}

}  // namespace
}  // namespace larkspin
