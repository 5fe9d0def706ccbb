/*
 * Checks the geometry a HudBatch emits, reading its vertices directly for winding and colour bytes
 * and through QuadsOf for rectangles. Both tests compare summed areas with the requested
 * rectangle, so a missing piece shows as a wrong total.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/hud/hud_batch.h"
#include "app/desktop/hud/batch_quads.h"

namespace larkspin {
namespace {

using test::DrawnQuad;
using test::QuadsOf;

TEST(HudBatchTest, AQuadIsFourCornersWhoseTwoTrianglesCoverItsRectangleFacingTheSameWay) {
  HudBatch batch;
  batch.AddQuad({10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, {1.0f, 0.5f, 0.0f, 0.25f});
  ASSERT_EQ(batch.Vertices().size(), 4u);
  const auto& v = batch.Vertices();
  float area = 0.0f;
  const auto& corner = HudBatch::kQuadTriangles;
  for (std::size_t t = 0; t < corner.size(); t += 3) {
    const HudVertex& a = v[corner[t]];
    const HudVertex& b = v[corner[t + 1]];
    const HudVertex& c = v[corner[t + 2]];
    // Twice the signed area, positive when the corners run counter-clockwise with y up; each half
    // of the 30 by 40 quad gives 1200 here.
    const float twiceArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    EXPECT_GT(twiceArea, 0.0f) << "triangle " << t / 3 << " winds clockwise";
    area += 0.5f * twiceArea;
  }
  EXPECT_NEAR(area, 30.0f * 40.0f, 1e-3);
  EXPECT_EQ(QuadsOf(batch)[0].x1, 40.0f);
  EXPECT_EQ(QuadsOf(batch)[0].v1, 0.4f);
  // Channels round to the nearest byte: 0.5 * 255 = 127.5 becomes 128, where truncating would give
  // 127.
  EXPECT_EQ(v[0].rgba[0], 255);
  EXPECT_EQ(v[0].rgba[1], 128);
  EXPECT_EQ(v[0].rgba[2], 0);
  EXPECT_EQ(v[0].rgba[3], 64);
  batch.Clear();
  EXPECT_TRUE(batch.Vertices().empty());
}

// The kept border is the asked one limited to half the shorter side: 50 by 40 cuts 36 to 20,
// leaving a middle column 10 wide and no middle row, so 3 by 2 quads.
struct SliceCase {
  UiRect rect;
  float border;
  float keptBorder;
  std::size_t quads;
};

TEST(HudBatchTest, APlateKeepsItsCornersAndNeverFolds) {
  const UvRect uv{0.0f, 0.0f, 1.0f, 1.0f};
  for (const SliceCase c : {SliceCase{{0, 0, 300, 100}, 36, 36, 9},
                            SliceCase{{0, 0, 50, 40}, 36, 20, 6},  // too low: the middle row goes
                            SliceCase{{0, 0, 72, 72}, 36, 36, 4}}) {
    HudBatch batch;
    batch.AddNineSlice(c.rect, uv, 0.3f, c.border, {1, 1, 1, 1});
    const auto quads = QuadsOf(batch);
    ASSERT_EQ(quads.size(), c.quads) << c.rect.width << "x" << c.rect.height;
    float area = 0.0f;
    for (const DrawnQuad& q : quads) {
      EXPECT_GT(q.x1, q.x0);
      EXPECT_GT(q.y1, q.y0);
      area += (q.x1 - q.x0) * (q.y1 - q.y0);
    }
    EXPECT_NEAR(area, c.rect.width * c.rect.height, 1e-2);
    // The bottom-left corner is a square of the kept border showing the sprite's corner share.
    EXPECT_NEAR(quads[0].x1 - quads[0].x0, c.keptBorder, 1e-4);
    EXPECT_NEAR(quads[0].y1 - quads[0].y0, c.keptBorder, 1e-4);
    EXPECT_NEAR(quads[0].u1, 0.3f, 1e-6);
    // The sprite share stays 0.3 even when the border shrinks, so the last column starts at 1 -
    // 0.3.
    EXPECT_NEAR(quads.back().u0, 0.7f, 1e-6);
  }
}

}  // namespace
}  // namespace larkspin
