/*
 * Checks when sequences, coroutines that a component starts and its scene resumes, go on, stop and
 * free their frames. Scripted supplies many of the bodies; a test starts one, advances the scene
 * frame by frame and checks the log, whose entries read "label.step@frame", and the state its
 * handle reports. The first step runs inside StartSequence, so its entries carry frame 0 when the
 * scene has not stepped yet. The last tests count heap allocations, to show that steady play and a
 * full crowd need no new memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "heap_allocations.h"
#include "platform/sequences/coroutine_frame_pool.h"
#include "platform/core/hook_log.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

using test::HookLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sequences that log their steps; no frame hooks, so the log holds steps only.
class Scripted : public Component {
 public:
  Scripted(HookLog& log, std::string label) : log_(log), label_(std::move(label)) {}
  void Log(std::string_view what) { log_.Add(label_, what); }

  // Logs when its frame is destroyed.
  struct Guard {
    Scripted* owner;
    // Coroutine locals are destroyed with the frame, so "freed" dates that moment in the log. The
    // owner and its log must still exist then.
    ~Guard() { owner->Log("freed"); }
  };

  Sequence WaitOnce(float seconds) {
    co_await Wait(seconds);
    Log("waited");
  }
  Sequence Frames() {
    Log("first");
    co_await NextFrame();
    Log("next");
    co_await EndOfFrame();
    Log("end");
    // Asked for during the end-of-frame phase itself, so it waits for the end of the next frame.
    co_await EndOfFrame();
    Log("end again");
  }
  // `what` is taken by value so that the coroutine frame owns a copy; a reference or view could
  // dangle once the caller has returned and the sequence resumes frames later.
  Sequence Forever(std::string what) {
    for (;;) {
      co_await NextFrame();
      Log(what);
    }
  }
  Sequence Parent() {
    Log("parent before");
    co_await ChildThatWaits();
    Log("parent after");
  }
  Sequence ParentOfQuickChild() {
    Log("parent before");
    co_await ChildThatEndsAtOnce();
    Log("parent after");
  }
  Sequence Grandparent() {
    co_await Parent();
    Log("grandparent after");
  }
  Sequence ChildThatWaits() {
    Log("child first");
    co_await Wait(0.1f);
    Log("child done");
  }
  Sequence ChildThatEndsAtOnce() {
    Log("child first");
    co_return;
  }
  Sequence ParentOfEndlessChild() {
    co_await Forever("child");
    Log("never");
  }

  enum class AfterStop { Waits, AwaitsChild, Ends };
  // Stops the sequence it is running in. With `inFirstStep` that happens before StartSequence has
  // returned, otherwise in the first frame. `after` picks how the body goes on: into a wait, into
  // a child, or to its end.
  Sequence StopsItself(bool inFirstStep, AfterStop after) {
    Guard guard{this};
    if (!inFirstStep) co_await NextFrame();
    // Does not cut the body off here: it goes on to its next co_await or its end, and there the
    // frame is destroyed.
    StopSequence("self");
    Log("ran on");
    if (after == AfterStop::Waits) co_await Wait(0.0f);
    // ChildThatWaits would log "child first", so the absence of that entry shows that the child of
    // a stopped sequence does not start.
    if (after == AfterStop::AwaitsChild) co_await ChildThatWaits();
    if (after != AfterStop::Ends) Log("never");
  }
  Sequence StopsAllItsOwnerSequences() {
    Guard guard{this};
    co_await NextFrame();
    StopAllSequences();
    Log("ran on");
    co_await NextFrame();
    Log("never");
  }
  Sequence Outer() {
    co_await NextFrame();
    // Runs the first step of Inner before returning, so Outer is stopped by code it is itself
    // calling.
    StartSequence("inner", Inner());
    Log("outer ran on");
    co_await NextFrame();
    Log("never");
  }
  Sequence Inner() {
    StopSequence("outer");
    Log("inner");
    co_await NextFrame();
    Log("inner next");
  }
  Sequence DeactivatesItsObject() {
    Guard guard{this};
    co_await NextFrame();
    Object().SetActive(false);
    Log("ran on");
    co_await NextFrame();
    Log("never");
  }
  Sequence StopsOthersWhenFreed() {
    // The destructor of this local calls StopSequence while the stopper's own frame is being
    // freed, so a stop can be entered from within another stop.
    struct StopsOthers {
      Scripted* owner;
      ~StopsOthers() { owner->StopSequence("other"); }
    } stopsOthers{this};
    co_await NextFrame();
  }

  SequenceState seenInside = SequenceState::Finished;
  // Set by the test from the result of StartSequence. Stages must not read it in its first step,
  // when that result has not been assigned yet; it reads it after three awaits.
  SequenceHandle stages;
  Sequence Stages() {
    co_await EndOfFrame();
    co_await Wait(0.05f);
    co_await NextFrame();
    seenInside = GetScene().Sequences().StateOf(stages);
    co_await ChildThatWaits();
  }

 private:
  HookLog& log_;
  std::string label_;
};

class SequenceTest : public ::testing::Test {
 protected:
  Scripted& Add(std::string label) {
    return scene.CreateObject(label).AddComponent<Scripted>(log, label);
  }
  void Steps(int frames, float frameTime = 0.1f) {
    for (int i = 0; i < frames; ++i) scene.Step(frameTime);
  }
  SequenceState StateOf(SequenceHandle handle) { return scene.Sequences().StateOf(handle); }

  Scene scene;
  HookLog log{scene};
};

TEST(Sequences, AWaitEndsInTheFirstFrameWhoseGameTimeReachesIt) {
  struct Case {
    float frameTime;
    float wait;
    int framesAfterStart;
  };
  // Frames of 0.1 s reach 0.25 s in the third frame, and waits of 0 or -1 still take one frame.
  // Rows where the wait is a whole number of frames, such as 0.3 s in 18 frames of 1/60 s, catch
  // summed float error that would end it a frame early or late.
  const Case cases[] = {
      {1.0f / 60.0f, 0.3f, 18}, {0.1f, 0.3f, 3},          {0.02f, 0.02f, 1},
      {0.1f, 0.0f, 1},          {0.1f, -1.0f, 1},         {0.1f, 0.25f, 3},
      {0.5f, 0.3f, 1},          {1.0f / 60.0f, 1.0f, 60}, {1.0f / 30.0f, 0.5f, 15},
      {0.05f, 1.0f, 20},        {1.0f / 60.0f, 0.01f, 1},
  };
  for (const Case& c : cases) {
    Scene scene;
    HookLog log(scene);
    auto& s = scene.CreateObject("s").AddComponent<Scripted>(log, "s");
    // Starts the wait away from time zero, so that it has to be measured from its own start; hence
    // the 5 added to the expected frame number.
    for (int i = 0; i < 5; ++i) scene.Step(c.frameTime);

    s.StartSequence(s.WaitOnce(c.wait));
    // The cap keeps a wait that never ends from hanging the test; the longest case needs 60
    // frames.
    for (int i = 0; i < 100 && log.Entries().empty(); ++i) scene.Step(c.frameTime);

    EXPECT_THAT(log.Entries(), ElementsAre("s.waited@" + std::to_string(5 + c.framesAfterStart)))
        << "wait " << c.wait << " at frames of " << c.frameTime;
  }
}

TEST_F(SequenceTest, TheFirstStepRunsInsideStartSequence) {
  Scripted& s = Add("s");
  const SequenceHandle handle = s.StartSequence("frames", s.Frames());
  EXPECT_THAT(log.Entries(), ElementsAre("s.first@0"));
  EXPECT_EQ(StateOf(handle), SequenceState::WaitingNextFrame);
  EXPECT_TRUE(s.IsSequenceRunning("frames"));
}

// Logs two hooks of each frame as fixed marks, so that the place of a resumed step between them
// can be seen.
class FrameMarks : public Component {
 public:
  explicit FrameMarks(HookLog& log) : log_(log) {}
  void OnUpdate() override { log_.Add("m", "update"); }
  void OnAnimatorMove() override { log_.Add("m", "animator"); }

 private:
  HookLog& log_;
};

TEST_F(SequenceTest, NextFrameResumesAfterUpdatesAndEndOfFrameAfterAnimationOrAtTheNextEnd) {
  scene.CreateObject("marks").AddComponent<FrameMarks>(log);
  Scripted& s = Add("s");
  const SequenceHandle handle = s.StartSequence(s.Frames());
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("s.first@0",                                          //
                                         "m.update@1", "s.next@1", "m.animator@1", "s.end@1",  //
                                         "m.update@2", "m.animator@2", "s.end again@2",        //
                                         "m.update@3", "m.animator@3"));
  EXPECT_EQ(StateOf(handle), SequenceState::Finished);
}

TEST_F(SequenceTest, AnAwaitedSequenceStartsAtOnceAndItsParentResumesWhenItEnds) {
  Scripted& s = Add("s");
  const SequenceHandle parent = s.StartSequence(s.Parent());
  EXPECT_THAT(log.Take(), ElementsAre("s.parent before@0", "s.child first@0"));
  EXPECT_EQ(StateOf(parent), SequenceState::WaitingSequence);

  Steps(2);
  EXPECT_THAT(log.Entries(), ElementsAre("s.child done@1", "s.parent after@1"));
  EXPECT_EQ(StateOf(parent), SequenceState::Finished);
}

TEST_F(SequenceTest, AParentGoesOnInTheSameStepWhenItsChildEndsAtOnce) {
  Scripted& s = Add("s");
  const SequenceHandle parent = s.StartSequence(s.ParentOfQuickChild());
  EXPECT_THAT(log.Entries(),
              ElementsAre("s.parent before@0", "s.child first@0", "s.parent after@0"));
  EXPECT_EQ(StateOf(parent), SequenceState::Finished);
}

TEST_F(SequenceTest, EveryAncestorResumesInTheFrameTheInnermostChildEnds) {
  Scripted& s = Add("s");
  s.StartSequence(s.Grandparent());
  Steps(2);
  EXPECT_THAT(log.Entries(), ElementsAre("s.parent before@0", "s.child first@0", "s.child done@1",
                                         "s.parent after@1", "s.grandparent after@1"));
  EXPECT_EQ(scene.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppingAParentStopsItsChild) {
  Scripted& s = Add("s");
  const SequenceHandle parent = s.StartSequence("parent", s.Parent());
  log.Take();
  s.StopSequence("parent");
  Steps(3);
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_EQ(StateOf(parent), SequenceState::Stopped);
  EXPECT_EQ(scene.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StopByNameEndsOnlyThatNameOfThatComponent) {
  Scripted& a = Add("a");
  Scripted& b = Add("b");
  a.StartSequence("x", a.Forever("x"));
  a.StartSequence("y", a.Forever("y"));
  b.StartSequence("x", b.Forever("x"));

  a.StopSequence("x");
  Steps(1);
  EXPECT_THAT(log.Take(), ElementsAre("a.y@1", "b.x@1"));
  EXPECT_FALSE(a.IsSequenceRunning("x"));
  EXPECT_TRUE(a.IsSequenceRunning("y"));
  EXPECT_TRUE(b.IsSequenceRunning("x"));

  a.StopAllSequences();
  Steps(1);
  EXPECT_THAT(log.Take(), ElementsAre("b.x@2"));

  scene.Sequences().StopAll();
  Steps(1);
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(SequenceTest, StoppingAComponentsSequencesSparesThoseOfOthersThatReuseItsEndedRecords) {
  Scripted& a = Add("a");
  Scripted& b = Add("b");
  // Both end in frame 1, well before the three steps are over, so their records are free to be
  // taken by the sequences of b.
  a.StartSequence("x", a.WaitOnce(0.1f));
  a.StartSequence("y", a.Parent());
  Steps(3);
  log.Take();
  b.StartSequence("x", b.Forever("x"));
  b.StartSequence("y", b.Forever("y"));
  b.StartSequence("z", b.Forever("z"));
  // Gives a something that still runs, so that the deactivation below has a sequence to stop;
  // "a.w" must be missing in frame 4.
  a.StartSequence("w", a.Forever("w"));

  EXPECT_FALSE(a.IsSequenceRunning("x"));
  EXPECT_FALSE(a.IsSequenceRunning("y"));
  // a no longer runs anything by this name, while b does, perhaps in the very record a used; the
  // stop must not reach it.
  a.StopSequence("x");
  a.StopSequence("y");
  a.Object().SetActive(false);
  Steps(1);
  EXPECT_THAT(log.Take(), ElementsAre("b.x@4", "b.y@4", "b.z@4"));
  EXPECT_TRUE(b.IsSequenceRunning("x"));
  EXPECT_TRUE(b.IsSequenceRunning("y"));
  EXPECT_TRUE(b.IsSequenceRunning("z"));
}

TEST(Sequences, ASequenceThatStopsItselfRunsOnToItsNextAwaitAndEnds) {
  using After = Scripted::AfterStop;
  struct Case {
    const char* what;
    bool inFirstStep;
    After after;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"then waits", false, After::Waits, {"s.ran on@1", "s.freed@1"}},
      {"then awaits a child", false, After::AwaitsChild, {"s.ran on@1", "s.freed@1"}},
      {"then ends", false, After::Ends, {"s.ran on@1", "s.freed@1"}},
      {"in its first step", true, After::Waits, {"s.ran on@0", "s.freed@0"}},
  };
  for (const Case& c : cases) {
    Scene scene;
    HookLog log(scene);
    auto& s = scene.CreateObject("s").AddComponent<Scripted>(log, "s");

    const SequenceHandle handle = s.StartSequence("self", s.StopsItself(c.inFirstStep, c.after));
    for (int i = 0; i < 3; ++i) scene.Step(0.1f);

    EXPECT_EQ(log.Entries(), c.log) << c.what;
    // For "then ends" the body reaches its end by itself, yet the stop decides the final state:
    // Stopped, not Finished.
    EXPECT_EQ(scene.Sequences().StateOf(handle), SequenceState::Stopped) << c.what;
    EXPECT_EQ(scene.Sequences().RunningCount(), 0u) << c.what;
  }
}

TEST_F(SequenceTest, ASequenceMayStopAllItsComponentsSequencesItselfIncluded) {
  Scripted& s = Add("s");
  // Started first, so it is resumed first in frame 1 and logs once before the other sequence stops
  // it.
  s.StartSequence("other", s.Forever("other"));
  s.StartSequence("self", s.StopsAllItsOwnerSequences());
  Steps(3);
  EXPECT_THAT(log.Entries(), ElementsAre("s.other@1", "s.ran on@1", "s.freed@1"));
}

TEST_F(SequenceTest, ASequenceMayStopTheSequenceThatStartedIt) {
  Scripted& s = Add("s");
  const SequenceHandle outer = s.StartSequence("outer", s.Outer());
  Steps(3);
  // Inner's wait for the next frame began in frame 1, while sequences were being resumed, and must
  // not end in that frame.
  EXPECT_THAT(log.Entries(), ElementsAre("s.inner@1", "s.outer ran on@1", "s.inner next@2"));
  EXPECT_EQ(StateOf(outer), SequenceState::Stopped);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectEndsAtItsNextAwaitAndStaysEnded) {
  Scripted& s = Add("s");
  const SequenceHandle handle = s.StartSequence("self", s.DeactivatesItsObject());
  Steps(2);
  s.Object().SetActive(true);
  Steps(2);
  EXPECT_THAT(log.Entries(), ElementsAre("s.ran on@1", "s.freed@1"));
  EXPECT_EQ(StateOf(handle), SequenceState::Stopped);
}

TEST_F(SequenceTest, DeactivationStopsSequencesSilentlyAndReactivationDoesNotRestartThem) {
  Scripted& s = Add("s");
  SceneObject& holder = scene.CreateObject("holder");
  // The holder is switched off below, not the object itself, so the stop has to reach it through
  // its parent.
  s.Object().SetParent(&holder);
  const SequenceHandle tick = s.StartSequence("tick", s.Forever("tick"));
  const SequenceHandle parent = s.StartSequence("parent", s.ParentOfEndlessChild());
  Steps(1);

  holder.SetActive(false);
  Steps(1);
  holder.SetActive(true);
  Steps(2);

  EXPECT_THAT(log.Entries(), ElementsAre("s.tick@1", "s.child@1"));
  EXPECT_EQ(StateOf(tick), SequenceState::Stopped);
  EXPECT_EQ(StateOf(parent), SequenceState::Stopped);
  EXPECT_FALSE(s.IsSequenceRunning("tick"));
  EXPECT_EQ(scene.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StartSequenceIsRefusedWhileTheObjectIsInactiveInTheScene) {
  Scripted& own = Add("own");
  own.Object().SetActive(false);
  Scripted& underParent = Add("under");
  // This object is not switched off itself; it is inactive only through its parent.
  underParent.Object().SetParent(&own.Object());

  for (Scripted* s : {&own, &underParent}) {
    // s->Frames() only creates the coroutine: the body has not begun, so a refused start leaves no
    // "first" in the log.
    const SequenceHandle handle = s->StartSequence("frames", s->Frames());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(s->IsSequenceRunning("frames"));
  }
  Steps(2);
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_EQ(scene.Sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, ARefusedStartDoesNotAllocateWhileTheLogIsOff) {
  // Too long for a string's built-in buffer, so a message built with this name despite the log
  // being off would show up as an allocation.
  Scripted& s = Add("some/deeply/named/object/that/no/short/string/holds");
  s.Object().SetActive(false);
  const spdlog::level::level_enum before = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);
  s.StartSequence("frames", s.Frames());  // the frame pool gets its frame
  const std::size_t heap = heap::HeapAllocations();
  s.StartSequence("frames", s.Frames());
  const std::size_t allocated = heap::HeapAllocations() - heap;
  // The level is global to the process, so it is put back for the tests that follow.
  spdlog::set_level(before);
  EXPECT_EQ(allocated, 0u);
}

TEST_F(SequenceTest, TheHandleTellsWhatTheSequenceIsWaitingFor) {
  Scripted& s = Add("s");
  s.stages = s.StartSequence(s.Stages());
  std::vector<SequenceState> seen = {StateOf(s.stages)};
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    seen.push_back(StateOf(s.stages));
  }
  EXPECT_THAT(seen, ElementsAre(SequenceState::WaitingEndOfFrame, SequenceState::WaitingTime,
                                SequenceState::WaitingNextFrame, SequenceState::WaitingSequence,
                                SequenceState::Finished));
  EXPECT_EQ(s.seenInside, SequenceState::Running);
  // A default handle reads as Finished, which Restarter relies on to start its first loop.
  EXPECT_EQ(StateOf({}), SequenceState::Finished);
}

TEST_F(SequenceTest, AFrameFreedByAStopMayStopOtherSequencesFromItsLocals) {
  Scripted& s = Add("s");
  const SequenceHandle other = s.StartSequence("other", s.Forever("other"));
  s.StartSequence("stopper", s.StopsOthersWhenFreed());
  // Frees the frame at once, and its local then stops "other". No frame has run yet, so "other"
  // never logs.
  s.StopSequence("stopper");
  Steps(2);
  EXPECT_THAT(log.Entries(), IsEmpty());
  EXPECT_EQ(StateOf(other), SequenceState::Stopped);
}

// Holds sequences that never end and counts their frames as they are destroyed.
class Holder : public Component {
 public:
  explicit Holder(int& freed) : freed_(freed) {}
  struct Counted {
    int* freed;
    ~Counted() { ++*freed; }
  };
  Sequence Holds() {
    Counted counted{&freed_};
    for (;;) co_await NextFrame();
  }
  Sequence HoldsAChild() {
    Counted counted{&freed_};
    co_await Holds();
  }

 private:
  int& freed_;
};

TEST(Sequences, DestroyingTheSceneFreesTheFramesOfRunningSequences) {
  // Declared outside the scene's block, because the counting destructors write to it while the
  // scene is destroyed.
  int freed = 0;
  {
    Scene scene;
    auto& holder = scene.CreateObject("holder").AddComponent<Holder>(freed);
    holder.StartSequence(holder.Holds());
    holder.StartSequence(holder.HoldsAChild());
    scene.Step(0.1f);
    EXPECT_EQ(freed, 0);
  }
  // One frame of Holds, one of HoldsAChild and one of the Holds it awaits.
  EXPECT_EQ(freed, 3);
}

// Restarts its sequence whenever it ends, as game code does.
class Restarter : public Component {
 public:
  explicit Restarter(float wait) : wait_(wait) {}
  // Also counts the first update, when no loop has run yet, because the default handle already
  // reads as Finished.
  int ended = 0;

  void OnUpdate() override {
    if (GetScene().Sequences().StateOf(handle_) != SequenceState::Finished) return;
    ++ended;
    handle_ = StartSequence("loop", Loop(wait_));
  }

 private:
  Sequence Loop(float wait) {
    co_await Wait(wait);
    co_await NextFrame();
    co_await Child(wait);
    co_await EndOfFrame();
  }
  Sequence Child(float wait) {
    co_await Wait(wait * 0.5f);
    co_await EndOfFrame();
  }

  float wait_;
  SequenceHandle handle_;
};

TEST_F(SequenceTest, SteadyPlayReusesCoroutineFramesAndDoesNotAllocate) {
  std::vector<Restarter*> restarters;
  for (int i = 0; i < 20; ++i)
    restarters.push_back(
        &scene.CreateObject("r").AddComponent<Restarter>(0.01f * static_cast<float>(i % 7)));
  // Long enough for the restarters' phases to line up, which is when most frames are live.
  Steps(120, 1.0f / 60.0f);
  const std::size_t frames = coroutine_frames::HeapAllocations();
  const std::size_t heap = heap::HeapAllocations();
  const int endedBefore = restarters.front()->ended;

  Steps(600, 1.0f / 60.0f);

  EXPECT_EQ(coroutine_frames::HeapAllocations(), frames);
  EXPECT_EQ(heap::HeapAllocations(), heap);
  // Shows that loops were really run during the measured frames, without which the unchanged
  // counts would prove little.
  EXPECT_GT(restarters.front()->ended, endedBefore + 10);
}

// A crowd that waits all together: a component that declares how many sequences it can run at
// once, and starts them on a later frame, half with a large frame and half with a small one.
class Crowd : public Component {
 public:
  explicit Crowd(std::size_t atOnce) : atOnce_(atOnce) {}
  // The number the scene makes room for before play. StartAll starts exactly this many, so a lower
  // answer could send the rest to the heap.
  std::size_t SequencesAtOnce() const override { return atOnce_; }
  void StartAll() {
    for (std::size_t i = 0; i < atOnce_; ++i)
      StartSequence(i % 2 == 0 ? Large(static_cast<char>(i)) : Small());
  }
  int ended = 0;

 private:
  Sequence Large(char mark) {
    // Written before the wait and read after it, so it has to be kept in the coroutine frame,
    // which makes that frame large.
    std::array<char, 400> kept{};
    kept.fill(mark);
    co_await Wait(1.0f);
    // Counts only if the last byte kept its mark, so frames that overlap in memory can lower the
    // total.
    ended += kept[399] == mark ? 1 : 0;
  }
  Sequence Small() {
    co_await Wait(1.0f);
    ++ended;
  }
  std::size_t atOnce_;
};

// Known fault: records and frames were made only as sequences started, so each new peak of
// sequences running at once reached the heap in play.
TEST_F(SequenceTest, TheRoomMadeBeforePlayHoldsAsManySequencesAsTheComponentsCanRunAtOnce) {
  // More than any scene made before in this run has reserved, so that only this scene's room
  // can hold them.
  const std::size_t atOnce = coroutine_frames::ReservedFrames() + 64;
  Crowd& crowd = scene.CreateObject("Crowd").AddComponent<Crowd>(atOnce);
  // Gives the scene its first frames, so that the room is made before the heap is counted.
  Steps(2);
  const std::size_t heap = heap::HeapAllocations();
  crowd.StartAll();
  EXPECT_EQ(scene.Sequences().RunningCount(), atOnce);
  Steps(12);
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_EQ(crowd.ended, static_cast<int>(atOnce));
}

}  // namespace
}  // namespace larkspin
