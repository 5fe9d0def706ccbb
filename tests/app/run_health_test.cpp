// The health lines a traced run writes: the pool's copies and the program's memory, on time.
#include "app/run_health.h"

#include <gtest/gtest.h>

#include <vector>

#include "heap_allocations.h"
#include "platform/core/named_pool.h"
#include "platform/services/recording_events.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace larkspin {
namespace {

// Two stones that the pool grows when they run out, and a gem that never grows.
struct StonePool {
  Scene scene;
  NamedPool* pool = nullptr;

  StonePool() {
    Scene::BuildScope build(scene);
    SceneObject& stone = scene.CreateObject("Stone");
    stone.SetActive(false);
    SceneObject& gem = scene.CreateObject("Gem");
    gem.SetActive(false);
    pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
    pool->templates = {{"Stone", &stone, 2, true}, {"Gem", &gem, 1, false}};
  }

  SceneObject& HandOut(const char* name) {
    SceneObject* copy = pool->Get(name);
    EXPECT_NE(copy, nullptr) << name;
    copy->SetActive(true);
    return *copy;
  }
};

TEST(RunHealthTest, CountsTheCopiesHandedOutAndTheCopiesMadeOverAllTemplates) {
  StonePool shop;
  const RunHealth fresh = SampleHealth(shop.pool);
  EXPECT_EQ(fresh.poolInUse, 0);
  EXPECT_EQ(fresh.poolCopies, 3);
  EXPECT_GT(fresh.residentKib, 0);

  shop.HandOut("Stone");
  shop.HandOut("Stone");
  SceneObject& third = shop.HandOut("Stone");
  shop.HandOut("Gem");
  const RunHealth busy = SampleHealth(shop.pool);
  EXPECT_EQ(busy.poolInUse, 4);
  EXPECT_EQ(busy.poolCopies, 4);

  shop.pool->Return(third);
  const RunHealth after = SampleHealth(shop.pool);
  EXPECT_EQ(after.poolInUse, 3);
  EXPECT_EQ(after.poolCopies, 4);
}

TEST(RunHealthTest, WithoutAPoolOnlyTheMemoryIsCounted) {
  const RunHealth health = SampleHealth(nullptr);
  EXPECT_EQ(health.poolInUse, 0);
  EXPECT_EQ(health.poolCopies, 0);
  EXPECT_GT(health.residentKib, 0);
}

// A run measuring its own growth must not grow by measuring it.
TEST(RunHealthTest, TakingASampleAllocatesNothing) {
  StonePool shop;
  shop.HandOut("Stone");
  const std::size_t before = heap::HeapAllocations();
  const RunHealth health = SampleHealth(shop.pool);
  EXPECT_EQ(heap::HeapAllocations() - before, 0u);
  EXPECT_EQ(health.poolInUse, 1);
}

// The frames' start times at which a line was written, for frames of `frameTime` up to `end`.
std::vector<double> ReportTimes(double frameTime, double end, RecordingEvents& trace) {
  HealthReports reports(trace);
  std::vector<double> times;
  for (int frame = 0; frame * frameTime < end; ++frame) {
    const double time = frame * frameTime;
    const std::size_t before = trace.Events().size();
    reports.AtFrame(time);
    if (trace.Events().size() != before) times.push_back(time);
  }
  return times;
}

TEST(RunHealthTest, WritesALineAtTheFirstFrameOfEachMinuteOfGameTime) {
  StonePool shop;
  RecordingEvents trace;
  EXPECT_EQ(ReportTimes(0.5, 150.0, trace), (std::vector<double>{0.0, 60.0, 120.0}));
  // 60 / 0.78125 = 76.8: the line waits for frame 77, and the next minute still starts at 120.
  RecordingEvents coarse;
  EXPECT_EQ(ReportTimes(0.78125, 150.0, coarse), (std::vector<double>{0.0, 60.15625, 120.3125}));

  ASSERT_FALSE(trace.Events().empty());
  const RecordedEvent& line = trace.Events().front();
  EXPECT_EQ(line.kind, "health");
  EXPECT_EQ(line.Number("pool_in_use"), 0);
  EXPECT_EQ(line.Number("pool_copies"), 3);
  EXPECT_GT(line.Number("rss_kb"), 0);
}

}  // namespace
}  // namespace larkspin
