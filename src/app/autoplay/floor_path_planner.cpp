/*
 * Plans in stages that hand over through the planner's buffers: a start cell is settled, an A*
 * search leaves its way in cells_, and that way is marked on the grid and then shortened into
 * waypoints. The grid must come in built and with its goal cells marked, since the search ends at
 * the first goal cell it closes. Marking has to come before shortening, because the line test
 * reads the marks to let a line through avoided cells the way already uses.
 */
#include "app/autoplay/floor_path_planner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace larkspin {

namespace {

// Room for 12288 cells, which at 0.25 a cell is a grid of 32 by 24 with its margin; a larger one
// makes the buffers grow.
constexpr std::size_t kReservedCells = 128 * 96;
constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr float kDiagonal = 1.41421356f;

struct Step {
  int dx;
  int dz;
  float length;  // in cells
};
constexpr Step kSteps[] = {{1, 0, 1.0f},        {-1, 0, 1.0f},        {0, 1, 1.0f},
                           {0, -1, 1.0f},       {1, 1, kDiagonal},    {1, -1, kDiagonal},
                           {-1, 1, kDiagonal},  {-1, -1, kDiagonal}};

// The smallest estimate first, as a min-heap on the pair's first member.
constexpr auto kLaterFirst = std::greater<std::pair<float, std::int32_t>>();

}  // namespace

FloorPathPlanner::FloorPathPlanner() {
  cost_.reserve(kReservedCells);
  cameFrom_.reserve(kReservedCells);
  closed_.reserve(kReservedCells);
  open_.reserve(kReservedCells);
  cells_.reserve(kReservedCells);
}

bool FloorPathPlanner::Plan(FloorGrid& grid, Vec2 start, std::vector<Vec2>& waypoints) {
  waypoints.clear();
  if (!grid.HasGoal()) return false;
  int first = grid.CellAt(start);
  const bool startsBlocked = first < 0 || grid.Has(first, FloorGrid::kBlocked);
  if (startsBlocked) first = FreeCellNear(grid, start);
  if (first < 0 || Search(grid, first) < 0) return false;

  for (const std::int32_t cell : cells_) grid.Mark(cell, FloorGrid::kOnPath);
  Vec2 from = start;
  if (startsBlocked) {
    // Lines drawn from the blocked start itself would cross its own blocked cell and fail the
    // test, so the shortening begins at the free cell's centre.
    from = grid.CentreOf(first);
    waypoints.push_back(from);
  }
  PullStraight(grid, from, waypoints);
  return true;
}

// Steps the point by whole cells and measures to each cell's centre. At a cell size of 0.25 the
// reach is 1.5 / 0.25 = 6, so 13 by 13 cells are looked at, and the distance test drops the
// corners of that square.
int FloorPathPlanner::FreeCellNear(const FloorGrid& grid, Vec2 point) const {
  const int reach = static_cast<int>(std::ceil(kStartSearchRadius / grid.CellSize()));
  int best = -1;
  float bestDistance = kUnreached;
  for (int dz = -reach; dz <= reach; ++dz) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int cell = grid.CellAt(point + Vec2(static_cast<float>(dx), static_cast<float>(dz)) *
                                               grid.CellSize());
      if (cell < 0 || grid.Has(cell, FloorGrid::kBlocked)) continue;
      const float distance = glm::length(grid.CentreOf(cell) - point);
      if (distance < bestDistance && distance <= kStartSearchRadius) {
        best = cell;
        bestDistance = distance;
      }
    }
  }
  return best;
}

int FloorPathPlanner::Search(const FloorGrid& grid, int start) {
  const auto count = static_cast<std::size_t>(grid.CellCount());
  cost_.assign(count, kUnreached);
  cameFrom_.assign(count, -1);
  closed_.assign(count, 0);
  open_.clear();
  cells_.clear();

  const auto at = [](auto& buffer, int cell) -> auto& { return buffer[static_cast<std::size_t>(cell)]; };
  at(cost_, start) = 0.0f;
  open_.emplace_back(grid.DistanceToGoalBox(start), start);
  int reached = -1;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), kLaterFirst);
    const std::int32_t cell = open_.back().second;
    open_.pop_back();
    // A cell is pushed again whenever a cheaper way to it turns up, and its older entry stays in
    // the heap; this drops the entries left over once the cell is closed.
    if (at(closed_, cell)) continue;
    at(closed_, cell) = 1;
    if (grid.Has(cell, FloorGrid::kGoal)) {
      reached = cell;
      break;
    }
    const int column = grid.ColumnOf(cell);
    const int row = grid.RowOf(cell);
    const auto free = [&](int c, int r) {
      return c >= 0 && r >= 0 && c < grid.Columns() && r < grid.Rows() &&
             !grid.Has(grid.CellOf(c, r), FloorGrid::kBlocked);
    };
    for (const Step& step : kSteps) {
      const int c = column + step.dx;
      const int r = row + step.dz;
      if (!free(c, r)) continue;
      // A diagonal step needs both cells beside it free, or it would graze a blocked corner.
      if (step.dx != 0 && step.dz != 0 && (!free(column + step.dx, row) || !free(column, row + step.dz))) {
        continue;
      }
      const int next = grid.CellOf(c, r);
      const float metres = step.length * grid.CellSize();
      // The surcharge goes by the cell entered, not the one left: with cells of 0.25 a straight
      // step costs 0.25, or 2.0 into an avoided cell.
      const float cost = at(cost_, cell) + metres * (grid.Has(next, FloorGrid::kAvoided) ? kAvoidedCost : 1.0f);
      if (cost >= at(cost_, next)) continue;
      at(cost_, next) = cost;
      at(cameFrom_, next) = cell;
      open_.emplace_back(cost + grid.DistanceToGoalBox(next), next);
      std::push_heap(open_.begin(), open_.end(), kLaterFirst);
    }
  }
  if (reached < 0) return -1;
  // The start keeps -1 in cameFrom_, since no cost is below its 0, and that ends the walk back. A
  // successful search thus leaves at least the start in cells_.
  for (int cell = reached; cell >= 0; cell = at(cameFrom_, cell)) cells_.push_back(cell);
  std::reverse(cells_.begin(), cells_.end());
  return reached;
}

// Needs a non-empty cells_, or the size less one would wrap. Each pass stretches the line until
// the first cell it cannot reach: with cells 0 to 5 and a line clear to 3 but not to 4, cell 3
// becomes a waypoint and the next line starts there.
void FloorPathPlanner::PullStraight(FloorGrid& grid, Vec2 from, std::vector<Vec2>& waypoints) const {
  std::size_t index = 0;
  const std::size_t last = cells_.size() - 1;
  while (index < last) {
    // The neighbouring cell is taken without a line test, so every pass moves on.
    std::size_t reach = index + 1;
    while (reach < last && grid.IsClearLine(from, grid.CentreOf(cells_[reach + 1]))) ++reach;
    from = grid.CentreOf(cells_[reach]);
    waypoints.push_back(from);
    index = reach;
  }
  // A start already in a goal cell gives a way of one cell and no pass above; WalkSteerer reads a
  // waypoint after a successful plan, so one must exist.
  if (waypoints.empty()) waypoints.push_back(grid.CentreOf(cells_[last]));
}

}  // namespace larkspin
