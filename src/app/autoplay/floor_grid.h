#pragma once
// A coarse grid over the floor for the autoplay's planner: each cell says whether the player's
// centre may stand there (not blocked), whether the planner would rather not cross it (avoided:
// a volume that would act on the player passing through), whether standing there reaches the
// walk's target (goal), and whether the last planned way went through it (on path).
//
// A cell's flags describe its centre only. Build lays the grid over everything it is given with
// a margin all round and keeps its buffer, so that planning again allocates nothing once the
// grid has been as large.

#include <cstdint>
#include <span>
#include <vector>

#include "app/autoplay/floor_area.h"
#include "platform/core/math.h"

namespace larkspin {

class FloorGrid {
 public:
  static constexpr float kCellSize = 0.25f;
  // Room around the given areas and points, so that a way round an outer box exists.
  static constexpr float kMargin = 2.0f;
  // A very wide scene gets coarser cells rather than a huge grid.
  static constexpr int kMaxCellsPerSide = 400;
  // The floor the grid can hold reaches this far from the origin on either axis. Points and
  // areas beyond it (a trigger a billion metres long) are cut at its edge: a float there still
  // tells cells apart, and every cell number fits an int.
  static constexpr float kFloorReach = 10'000.0f;

  // A box of cells, first to last column and row; empty when first > last.
  struct CellBox {
    int firstColumn = 0;
    int lastColumn = -1;
    int firstRow = 0;
    int lastRow = -1;
  };

  enum Flag : std::uint8_t { kBlocked = 1, kAvoided = 2, kGoal = 4, kOnPath = 8 };

  FloorGrid();

  void Build(std::span<const FloorArea> solids, std::span<const FloorArea> avoided, Vec2 start,
             Vec2 goal);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellCount() const { return columns_ * rows_; }
  float CellSize() const { return cellSize_; }
  // The cell under `point`, or -1 off the grid.
  int CellAt(Vec2 point) const;
  // The cells that the world-aligned box from `low` to `high` touches.
  CellBox CellsUnder(Vec2 low, Vec2 high) const;
  int CellOf(int column, int row) const { return row * columns_ + column; }
  int ColumnOf(int cell) const { return cell % columns_; }
  int RowOf(int cell) const { return cell / columns_; }
  Vec2 CentreOf(int cell) const;

  bool Has(int cell, Flag flag) const { return (flags_[static_cast<std::size_t>(cell)] & flag) != 0; }
  void Mark(int cell, Flag flag) { flags_[static_cast<std::size_t>(cell)] |= flag; }
  // Goal cells marked since the last Build; the smallest column-row box around them.
  bool HasGoal() const { return goalCount_ > 0; }
  void MarkGoal(int cell);
  float DistanceToGoalBox(int cell) const;

  // Whether the straight way from `from` to `to` crosses no blocked cell and no avoided cell
  // that is not on the path.
  bool IsClearLine(Vec2 from, Vec2 to) const;

 // The world-aligned box round the area's rectangle grown by its clearance.
  static void Bounds(const FloorArea& area, Vec2& low, Vec2& high);
  // `point` moved onto the floor the grid can hold; a point that is not a number goes to 0.
  static Vec2 OnFloor(Vec2 point);

 private:
  // Flags the cells whose centre the area covers, leaving blocked cells as they are.
  void MarkCovered(const FloorArea& area, Flag flag);

  std::vector<std::uint8_t> flags_;
  Vec2 origin_{0.0f};  // the grid's corner at the smallest x and z
  float cellSize_ = kCellSize;
  int columns_ = 0;
  int rows_ = 0;
  int goalCount_ = 0;
  int goalMinColumn_ = 0;
  int goalMaxColumn_ = 0;
  int goalMinRow_ = 0;
  int goalMaxRow_ = 0;
};

}  // namespace larkspin
