#pragma once
// Finds a way across the floor grid from a point to the nearest goal cell: A* over the cells'
// centres with eight neighbours, never cutting the corner of a blocked cell, and paying extra for
// every step through an avoided cell, so a way through a volume is taken only when there is no
// reasonable way round. The cell-by-cell way is then pulled straight: a waypoint is kept only
// where the straight line from the previous one would cross a blocked cell, or an avoided cell
// the way did not go through.
//
// A start inside a blocked cell (a player pressed against a box) starts from the nearest free
// cell, which becomes the first waypoint. The buffers keep their capacity between plans.

#include <cstdint>
#include <utility>
#include <vector>

#include "app/autoplay/floor_grid.h"
#include "platform/core/math.h"

namespace larkspin {

class FloorPathPlanner {
 public:
  // A metre through an avoided cell costs as much as this many metres round it.
  static constexpr float kAvoidedCost = 8.0f;
  // How far from a blocked start the planner looks for a free cell.
  static constexpr float kStartSearchRadius = 1.5f;

  FloorPathPlanner();

  // Fills `waypoints` (ending at the reached goal cell's centre, without the start) and answers
  // true, or answers false when no goal cell can be reached. Marks the way's cells on the grid.
  bool Plan(FloorGrid& grid, Vec2 start, std::vector<Vec2>& waypoints);

 private:
  int FreeCellNear(const FloorGrid& grid, Vec2 point) const;
  // The cells from `start` to the first goal cell reached, into `cells_`; -1 if none.
  int Search(const FloorGrid& grid, int start);
  void PullStraight(FloorGrid& grid, Vec2 from, std::vector<Vec2>& waypoints) const;

  std::vector<float> cost_;
  std::vector<std::int32_t> cameFrom_;
  std::vector<std::uint8_t> closed_;
  std::vector<std::pair<float, std::int32_t>> open_;
  std::vector<std::int32_t> cells_;
};

}  // namespace larkspin
