// The planner's ways across the floor: round solids with their clearance, out of avoided
// volumes when there is a way round, and none at all to a goal that is walled in.

#include "app/autoplay/floor_path_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autoplay/floor_grid.h"

namespace larkspin {
namespace {

constexpr float kClearance = 0.45f;
// A straight stretch may cut the corner of a free cell next to a blocked one.
constexpr float kHalfCellDiagonal = FloorGrid::kCellSize * 0.7072f;

FloorArea Box(Vec2 centre, Vec2 halfExtents, float clearance = kClearance) {
  FloorArea area;
  area.footprint.center = centre;
  area.footprint.halfExtents = halfExtents;
  area.footprint.top = 2.0f;
  area.clearance = clearance;
  return area;
}

struct Plan {
  bool found = false;
  Vec2 start{0.0f};
  std::vector<Vec2> way;

  // The nearest any point of the way, start included, comes to the area's rectangle.
  float ClosestApproach(const FloorArea& area) const {
    float closest = DistanceOutside(area.footprint, start);
    Vec2 from = start;
    for (const Vec2 to : way) {
      for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        closest = std::min(closest, DistanceOutside(area.footprint, from + (to - from) * t));
      }
      from = to;
    }
    return closest;
  }
};

// The goal is every free cell within 0.3 m of `goal`.
Plan PlanWay(const std::vector<FloorArea>& solids, const std::vector<FloorArea>& avoided, Vec2 start,
             Vec2 goal) {
  FloorGrid grid;
  grid.Build(solids, avoided, start, goal);
  for (int cell = 0; cell < grid.CellCount(); ++cell) {
    if (!grid.Has(cell, FloorGrid::kBlocked) && glm::length(grid.CentreOf(cell) - goal) <= 0.3f) grid.MarkGoal(cell);
  }
  Plan plan;
  plan.start = start;
  FloorPathPlanner planner;
  plan.found = planner.Plan(grid, start, plan.way);
  return plan;
}

TEST(FloorPathPlannerTest, GoesRoundABoxInTheWayAndKeepsItsClearance) {
  const FloorArea wall = Box({0.0f, 0.0f}, {0.5f, 2.0f});
  const Plan plan = PlanWay({wall}, {}, {-3.0f, 0.0f}, {3.0f, 0.0f});
  ASSERT_TRUE(plan.found);
  ASSERT_FALSE(plan.way.empty());
  EXPECT_LE(glm::length(plan.way.back() - Vec2(3.0f, 0.0f)), 0.3f);
  EXPECT_GE(plan.ClosestApproach(wall), kClearance - kHalfCellDiagonal);
  // Straight stretches are one waypoint each: round the wall's two corners and on.
  EXPECT_LE(plan.way.size(), 6u);
}

TEST(FloorPathPlannerTest, FindsNoWayToAGoalWalledInOnAllSides) {
  const std::vector<FloorArea> pen{Box({0.0f, 2.0f}, {2.5f, 0.25f}), Box({0.0f, -2.0f}, {2.5f, 0.25f}),
                                   Box({2.0f, 0.0f}, {0.25f, 2.5f}), Box({-2.0f, 0.0f}, {0.25f, 2.5f})};
  EXPECT_FALSE(PlanWay(pen, {}, {-6.0f, 0.0f}, {0.0f, 0.0f}).found);
  // The same pen with a gap in one side lets the way in.
  std::vector<FloorArea> open = pen;
  open[2] = Box({2.0f, 1.6f}, {0.25f, 0.9f});
  EXPECT_TRUE(PlanWay(open, {}, {-6.0f, 0.0f}, {0.0f, 0.0f}).found);
}

TEST(FloorPathPlannerTest, AStartPressedAgainstABoxStepsOutToTheNearestFreeCellFirst) {
  const FloorArea wall = Box({0.0f, 0.0f}, {0.5f, 2.0f});
  // 0.4 m from the face: inside the clearance, where the planner's cells are blocked.
  const Plan plan = PlanWay({wall}, {}, {-0.9f, 0.0f}, {-4.0f, 0.0f});
  ASSERT_TRUE(plan.found);
  ASSERT_FALSE(plan.way.empty());
  EXPECT_GE(DistanceOutside(wall.footprint, plan.way.front()), kClearance);
  EXPECT_LE(glm::length(plan.way.front() - plan.start), FloorPathPlanner::kStartSearchRadius);
}

TEST(FloorPathPlannerTest, KeepsOutOfAnAvoidedVolumeWhenThereIsAWayRound) {
  const FloorArea trashBin = Box({0.0f, 0.0f}, {0.7f, 0.7f}, 0.4f);
  const Plan plan = PlanWay({}, {trashBin}, {-4.0f, 0.0f}, {4.0f, 0.0f});
  ASSERT_TRUE(plan.found);
  EXPECT_GE(plan.ClosestApproach(trashBin), 0.4f - kHalfCellDiagonal);
}

TEST(FloorPathPlannerTest, CrossesAnAvoidedVolumeThatFillsTheOnlyCorridor) {
  // A corridor along x between two long walls, with a station's volume across it.
  const std::vector<FloorArea> walls{Box({0.0f, 1.5f}, {6.0f, 0.5f}), Box({0.0f, -1.5f}, {6.0f, 0.5f}),
                                     Box({6.5f, 0.0f}, {0.5f, 2.0f})};
  const FloorArea station = Box({0.0f, 0.0f}, {0.7f, 1.0f}, 0.4f);
  const Plan plan = PlanWay(walls, {station}, {-4.0f, 0.0f}, {4.0f, 0.0f});
  ASSERT_TRUE(plan.found);
  EXPECT_LT(plan.ClosestApproach(station), 0.4f);
}

// The grid holds a floor 10 km from the origin each way. A point far off it is no cell (its
// distance in cells is past any int), and a goal past it still gives a grid of bounded size.
TEST(FloorGridTest, PointsFarOffTheFloorAreNoCellAndTheGridStaysBounded) {
  FloorGrid shop;
  shop.Build({}, {}, Vec2(0.0f), Vec2(5.0f, 0.0f));
  const Vec2 far[] = {{2.1e9f, 0.0f}, {-2.1e9f, 1.0f}, {0.0f, 3e38f}, {3e38f, 3e38f}, {std::nanf(""), 0.0f}};
  for (const Vec2 point : far) EXPECT_EQ(shop.CellAt(point), -1) << point.x << ", " << point.y;

  FloorGrid wide;
  wide.Build({}, {}, Vec2(0.0f), Vec2(2.1e9f, 3e38f));
  EXPECT_LE(wide.Columns(), FloorGrid::kMaxCellsPerSide + 1);
  EXPECT_LE(wide.Rows(), FloorGrid::kMaxCellsPerSide + 1);
  const FloorGrid::CellBox all = wide.CellsUnder(Vec2(-3e38f), Vec2(3e38f));
  EXPECT_EQ(all.lastColumn - all.firstColumn + 1, wide.Columns());
  EXPECT_EQ(all.lastRow - all.firstRow + 1, wide.Rows());
}

}  // namespace
}  // namespace larkspin
