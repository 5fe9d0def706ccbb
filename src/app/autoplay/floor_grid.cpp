/*
 * Lays a grid of flagged cells over the floor and answers questions about cells and lines on it.
 * Build comes first: it fits the grid round the start, the goal and all areas, wipes the flags and
 * marks the covered cells. MarkGoal then adds goal cells and widens the box that DistanceToGoalBox
 * measures to, while IsClearLine reads the flags. A cell's index depends on the grid's size and
 * origin, so it holds only until the next Build.
 */
#include "app/autoplay/floor_grid.h"

#include <algorithm>
#include <cmath>

namespace larkspin {

namespace {

// The floor of a shop is a few dozen metres across; this covers it without growing.
constexpr std::size_t kReservedCells = 128 * 96;

// Corners are brought within kFloorReach first, so one area far away cannot stretch the grid
// without limit.
void Extend(const FloorArea& area, Vec2& low, Vec2& high) {
  Vec2 areaLow{0.0f};
  Vec2 areaHigh{0.0f};
  FloorGrid::Bounds(area, areaLow, areaHigh);
  low = glm::min(low, FloorGrid::OnFloor(areaLow));
  high = glm::max(high, FloorGrid::OnFloor(areaHigh));
}

// Not-a-number is caught first, because clamp would hand it back unchanged.
float OnFloor(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, -FloorGrid::kFloorReach, FloorGrid::kFloorReach);
}

// The index of the cell `local` cells from the grid's edge falls in, kept within 0 to count - 1.
int CellIndex(float local, int count) {
  // Written as a negation so that not-a-number lands here too. The next test also comes before the
  // cast, since a float too large for an int has no defined conversion.
  if (!(local >= 0.0f)) return 0;
  if (local >= static_cast<float>(count)) return count - 1;
  return std::min(count - 1, static_cast<int>(local));
}

}  // namespace

// The upright box round a turned rectangle: each axis adds its share to both directions. Half
// extents of 1 and 1 turned by 45 degrees reach about 1.41 each way, plus the clearance.
void FloorGrid::Bounds(const FloorArea& area, Vec2& low, Vec2& high) {
  const BoxFootprint& box = area.footprint;
  const Vec2 reach = glm::abs(box.axisX) * box.halfExtents.x + glm::abs(box.axisZ) * box.halfExtents.y +
                     Vec2(area.clearance);
  low = box.center - reach;
  high = box.center + reach;
}

Vec2 FloorGrid::OnFloor(Vec2 point) { return {larkspin::OnFloor(point.x), larkspin::OnFloor(point.y)}; }

FloorGrid::FloorGrid() { flags_.reserve(kReservedCells); }

void FloorGrid::Build(std::span<const FloorArea> solids, std::span<const FloorArea> avoided,
                      Vec2 start, Vec2 goal) {
  Vec2 low = glm::min(OnFloor(start), OnFloor(goal));
  Vec2 high = glm::max(OnFloor(start), OnFloor(goal));
  for (const FloorArea& area : solids) Extend(area, low, high);
  for (const FloorArea& area : avoided) Extend(area, low, high);
  // Leaves floor beyond the outermost areas and keeps the start and goal off the high edge, which
  // CellAt counts as outside.
  low -= Vec2(kMargin);
  high += Vec2(kMargin);

  const Vec2 extent = high - low;
  // A floor too long for kMaxCellsPerSide cells of the usual size gets larger cells instead of
  // more of them.
  cellSize_ = std::max(kCellSize, std::max(extent.x, extent.y) / kMaxCellsPerSide);
  columns_ = static_cast<int>(std::ceil(extent.x / cellSize_));
  rows_ = static_cast<int>(std::ceil(extent.y / cellSize_));
  origin_ = low;
  flags_.assign(static_cast<std::size_t>(CellCount()), 0);
  goalCount_ = 0;

  // Solids go first because MarkCovered skips cells already blocked; in the other order, a cell
  // could end up both avoided and blocked.
  for (const FloorArea& area : solids) MarkCovered(area, kBlocked);
  for (const FloorArea& area : avoided) MarkCovered(area, kAvoided);
}

// Only the cells under the area's bounding box can be covered by it.
void FloorGrid::MarkCovered(const FloorArea& area, Flag flag) {
  Vec2 low{0.0f};
  Vec2 high{0.0f};
  Bounds(area, low, high);
  const CellBox box = CellsUnder(low, high);
  for (int row = box.firstRow; row <= box.lastRow; ++row) {
    for (int column = box.firstColumn; column <= box.lastColumn; ++column) {
      const int cell = CellOf(column, row);
      if (Has(cell, kBlocked) || !Covers(area, CentreOf(cell))) continue;
      Mark(cell, flag);
    }
  }
}

FloorGrid::CellBox FloorGrid::CellsUnder(Vec2 low, Vec2 high) const {
  const Vec2 lowLocal = (OnFloor(low) - origin_) / cellSize_;
  const Vec2 highLocal = (OnFloor(high) - origin_) / cellSize_;
  // Tested before CellIndex, which would pull a box lying wholly off the grid onto its edge cells.
  if (highLocal.x < 0.0f || highLocal.y < 0.0f) return {};
  if (lowLocal.x >= static_cast<float>(columns_) || lowLocal.y >= static_cast<float>(rows_)) return {};
  return {CellIndex(lowLocal.x, columns_), CellIndex(highLocal.x, columns_), CellIndex(lowLocal.y, rows_),
          CellIndex(highLocal.y, rows_)};
}

int FloorGrid::CellAt(Vec2 point) const {
  const Vec2 local = (point - origin_) / cellSize_;
  // Compared as floats first: a point far off the grid (or not a number) is no cell, and its
  // distance never reaches an int.
  const bool inside = local.x >= 0.0f && local.y >= 0.0f && local.x < static_cast<float>(columns_) &&
                      local.y < static_cast<float>(rows_);
  if (!inside) return -1;
  return CellOf(CellIndex(local.x, columns_), CellIndex(local.y, rows_));
}

// With the origin at (0, 0) and cells of 0.5, column 3 in row 0 gives (1.75, 0.25).
Vec2 FloorGrid::CentreOf(int cell) const {
  return origin_ + (Vec2(static_cast<float>(ColumnOf(cell)), static_cast<float>(RowOf(cell))) +
                    Vec2(0.5f)) * cellSize_;
}

void FloorGrid::MarkGoal(int cell) {
  Mark(cell, kGoal);
  const int column = ColumnOf(cell);
  const int row = RowOf(cell);
  // The first goal since Build sets all four limits, so what an earlier goal left in them is never
  // read.
  if (goalCount_++ == 0) {
    goalMinColumn_ = goalMaxColumn_ = column;
    goalMinRow_ = goalMaxRow_ = row;
    return;
  }
  goalMinColumn_ = std::min(goalMinColumn_, column);
  goalMaxColumn_ = std::max(goalMaxColumn_, column);
  goalMinRow_ = std::min(goalMinRow_, row);
  goalMaxRow_ = std::max(goalMaxRow_, row);
}

float FloorGrid::DistanceToGoalBox(int cell) const {
  const int column = ColumnOf(cell);
  const int row = RowOf(cell);
  // At most one of the differences is above 0, and between the limits the result is 0. With goals
  // in columns 4 to 6, column 1 gives 3; with 4 rows between as well, the distance is 5 cells. It
  // is never more than the straight distance to the nearest goal cell's centre.
  const int dx = std::max({goalMinColumn_ - column, 0, column - goalMaxColumn_});
  const int dz = std::max({goalMinRow_ - row, 0, row - goalMaxRow_});
  return std::hypot(static_cast<float>(dx), static_cast<float>(dz)) * cellSize_;
}

bool FloorGrid::IsClearLine(Vec2 from, Vec2 to) const {
  // Four looks per cell: a line cannot slip across a blocked corner unseen.
  // A line longer than the grid leaves it, and so is not clear.
  const float length = glm::length(to - from);
  const float gridLength = static_cast<float>(columns_ + rows_) * cellSize_;
  // The negation also turns away a length that is not a number, before it could reach the cast
  // below.
  if (!(length <= gridLength)) return false;
  // A line of 2 with cells of 0.5 takes 16 steps, so 17 looks with both ends; a line of no length
  // still has its point tested.
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (cellSize_ * 0.25f))));
  for (int i = 0; i <= samples; ++i) {
    const int cell = CellAt(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples)));
    if (cell < 0 || Has(cell, kBlocked)) return false;
    // An avoided cell is allowed where the path already goes through it, so a straight line may
    // follow the path there but not cut across other avoided cells.
    if (Has(cell, kAvoided) && !Has(cell, kOnPath)) return false;
  }
  return true;
}

}  // namespace larkspin
