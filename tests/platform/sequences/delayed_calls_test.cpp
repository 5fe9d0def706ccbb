/*
 * Drives the scene's delayed calls with chosen frame times and checks in which frame each one
 * runs. Components schedule named calls, Steps advances the scene, and a logged call adds an entry
 * of the form "label.what@frame", which the tests compare. Covered are one-shot and repeating
 * timing, order within a frame, cancelling, calls that schedule or cancel others while they run,
 * and heap use in steady play.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap_allocations.h"
#include "platform/core/hook_log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using test::HookLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Caller : public Component {
 public:
  Caller(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Log(std::string_view what) { log_.Add(label_, what); }
  // A call that logs `what`.
  Call Logs(const char* what) {
    // Only the pointer is captured, so `what` must outlive the scheduled call; the tests pass
    // string literals.
    return [this, what] { Log(what); };
  }

 private:
  HookLog& log_;
  std::string label_;
};

class DelayedCallsTest : public ::testing::Test {
 protected:
  Caller& Add(std::string label) {
    return scene.CreateObject(label).AddComponent<Caller>(log, label);
  }
  void Steps(int frames, float frameTime = 0.1f) {
    for (int i = 0; i < frames; ++i) scene.Step(frameTime);
  }

  Scene scene;
  // Made from the scene, so it must stay declared after it: members are initialised in declaration
  // order.
  HookLog log{scene};
};

TEST_F(DelayedCallsTest, AOneShotRunsOnceInTheFirstFrameItIsDueNeverInTheFrameThatScheduledIt) {
  struct Case {
    float delay;
    const char* frame;
  };
  // At 0.1 s a frame, 0.25 s is first reached at 0.3, in frame 3; zero and negative delays still
  // wait for frame 1.
  const Case cases[] = {{0.3f, "3"}, {0.25f, "3"}, {0.05f, "1"}, {0.0f, "1"}, {-1.0f, "1"}};
  Caller& a = Add("a");
  for (const Case& c : cases) a.Invoke(std::to_string(c.delay), c.delay, a.Logs(c.frame));
  EXPECT_TRUE(a.IsInvoking("0.300000"));

  Steps(5);

  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back("a." + std::string(c.frame) + "@" + c.frame);
  // Both lists are sorted because the cases are not listed in the order they run.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> ran = log.Entries();
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, expected);
  EXPECT_FALSE(a.IsInvoking("0.300000"));
  EXPECT_EQ(scene.Calls().PendingCount(), 0u);
}

TEST_F(DelayedCallsTest, ARepeatingCallKeepsItsRhythm) {
  Caller& a = Add("a");
  // Due at 0.1, 0.35, 0.6, 0.85 and 1.1: each due time is counted from the last due time, not from
  // the frame that ran it. Counting from the run in frame 4 would give 0.65 and so frame 7.
  a.InvokeRepeating("beat", 0.1f, 0.25f, a.Logs("beat"));
  Steps(12);
  EXPECT_THAT(log.Entries(),
              ElementsAre("a.beat@1", "a.beat@4", "a.beat@6", "a.beat@9", "a.beat@11"));
  EXPECT_TRUE(a.IsInvoking("beat"));
}

TEST_F(DelayedCallsTest, ASlowFrameRunsARepeatingCallOnceAndDoesNotShiftItsRhythm) {
  Caller& a = Add("a");
  a.InvokeRepeating("beat", 0.1f, 0.1f, a.Logs("beat"));
  scene.Step(0.1f);   // t = 0.10: due 0.1
  scene.Step(0.15f);  // t = 0.25: due 0.2
  Steps(7, 0.04f);    // t = 0.29 .. 0.53: due 0.3 at 0.33, 0.4 at 0.41, 0.5 at 0.53
  EXPECT_THAT(log.Take(), ElementsAre("a.beat@1", "a.beat@2", "a.beat@4", "a.beat@6", "a.beat@9"));

  // t = 1.03 passes the due times 0.6 to 1.0, yet the call runs once.
  scene.Step(0.5f);
  EXPECT_THAT(log.Entries(), ElementsAre("a.beat@10"));
}

TEST_F(DelayedCallsTest, CancelStopsOnlyThatNameOfThatComponent) {
  Caller& a = Add("a");
  Caller& b = Add("b");
  a.InvokeRepeating("x", 0.1f, 0.1f, a.Logs("x"));
  a.InvokeRepeating("y", 0.1f, 0.1f, a.Logs("y"));
  b.InvokeRepeating("x", 0.1f, 0.1f, b.Logs("x"));

  a.CancelInvoke("x");
  Steps(1);
  EXPECT_THAT(log.Take(), ElementsAre("a.y@1", "b.x@1"));
  EXPECT_FALSE(a.IsInvoking("x"));
  EXPECT_TRUE(b.IsInvoking("x"));

  a.CancelAllInvokes();
  Steps(1);
  EXPECT_THAT(log.Entries(), ElementsAre("b.x@2"));
}

TEST_F(DelayedCallsTest, CallsKeepRunningWhileTheObjectIsInactive) {
  Caller& a = Add("a");
  a.Invoke("once", 0.1f, a.Logs("once"));
  a.InvokeRepeating("beat", 0.2f, 0.1f, a.Logs("beat"));
  a.Object().SetActive(false);
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("a.once@1", "a.beat@2", "a.beat@3"));
}

TEST_F(DelayedCallsTest, DueCallsRunByDueTimeThenBySchedulingOrder) {
  Caller& a = Add("a");
  Caller& b = Add("b");
  a.Invoke("late", 0.25f, a.Logs("late"));
  a.Invoke("first", 0.1f, a.Logs("first"));
  b.Invoke("second", 0.1f, b.Logs("second"));
  a.Invoke("third", 0.1f, a.Logs("third"));
  Steps(1, 0.05f);
  b.Invoke("due sooner", 0.1f, b.Logs("due sooner"));  // due at 0.15, scheduled last

  scene.Step(0.3f);

  EXPECT_THAT(log.Entries(),
              ElementsAre("a.first@2", "b.second@2", "a.third@2", "b.due sooner@2", "a.late@2"));
}

TEST_F(DelayedCallsTest, ACallScheduledFromACallRunsInALaterFrame) {
  Caller& a = Add("a");
  a.Invoke("outer", 0.1f, [&a] {
    a.Log("outer");
    a.Invoke("inner", -1.0f, a.Logs("inner"));
  });
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("a.outer@1", "a.inner@2"));
}

TEST_F(DelayedCallsTest, ACallRescheduledIntoACancelledSlotStillWaitsForALaterFrame) {
  Caller& a = Add("a");
  bool first = true;
  // Scheduled before "echo", so in frame 1 it runs first, while the old "echo" is due but has not
  // run. The new one is already overdue at -1 and must still wait for frame 2.
  a.InvokeRepeating("beat", 0.1f, 1.0f, [&a, &first] {
    a.Log("beat");
    if (!first) return;
    first = false;
    a.CancelInvoke("echo");
    a.Invoke("echo", -1.0f, a.Logs("echo again"));
  });
  a.Invoke("echo", 0.1f, a.Logs("echo"));
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("a.beat@1", "a.echo again@2"));
}

TEST_F(DelayedCallsTest, ACallCanCancelALaterCallDueInTheSameFrame) {
  Caller& a = Add("a");
  a.Invoke("canceller", 0.1f, [&a] {
    a.Log("canceller");
    a.CancelInvoke("victim");
  });
  a.Invoke("victim", 0.1f, a.Logs("victim"));
  // Cancelling from inside its own run must also prevent the next repeat, or "self" would be
  // logged again in frame 2.
  a.InvokeRepeating("self", 0.1f, 0.1f, [&a] {
    a.Log("self");
    a.CancelInvoke("self");
  });
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("a.canceller@1", "a.self@1"));
  EXPECT_EQ(scene.Calls().PendingCount(), 0u);
}

// Re-invokes itself from its own call, the usual way of a self-timed behaviour.
class Pulse : public Component {
 public:
  int pulses = 0;
  void OnStart() override { Schedule(); }

 private:
  void Schedule() {
    // At 1/60 s a frame, 0.03 s is reached on the second frame, so 1000 frames give about 500
    // pulses.
    Invoke("pulse", 0.03f, [this] {
      ++pulses;
      Schedule();
    });
  }
};

TEST_F(DelayedCallsTest, SteadyPlayDoesNotGrowTheCallListOrAllocate) {
  Pulse& pulse = scene.CreateObject("pulse").AddComponent<Pulse>();
  Caller& a = Add("a");
  a.InvokeRepeating("beat", 0.0f, 0.05f, [] {});
  // Lets the call list reach its working size before the heap count is taken.
  Steps(10, 1.0f / 60.0f);
  const std::size_t heap = heap::HeapAllocations();

  Steps(1000, 1.0f / 60.0f);

  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_GT(pulse.pulses, 400);
  // The one pulse waiting to run and the repeating beat.
  EXPECT_EQ(scene.Calls().PendingCount(), 2u);
}

}  // namespace
}  // namespace larkspin
