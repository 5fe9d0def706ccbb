#pragma once
// Runs the timed sequences of one scene.
//
// Records live in a vector and are referred to by index (the vector may grow while a sequence
// runs, so no reference to a record is held across a resume). `active_` keeps started sequences
// in start order, which is the order in which a pass resumes them. A sequence that ends or is
// stopped while coroutine code is on the stack is marked and its frame destroyed only when the
// outermost resume returns, so a sequence may stop itself or its caller safely; it then runs on
// to its next co_await and goes no further. Ended records leave `active_` at the end of the frame
// and their slots are reused; vectors keep their capacity, so steady play does not allocate.
// Each component also heads a list of its own records, from start until the frame is destroyed,
// so that stopping or asking after one component's sequences costs only as many as it has.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/scene_clock.h"
#include "platform/sequences/sequence.h"
#include "platform/core/short_name.h"

namespace larkspin {

class Component;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const SceneClock& clock) : clock_(clock) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  SequenceHandle Start(Component& owner, std::string_view name, Sequence sequence);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  void StopAll();
  bool IsRunning(const Component& owner, std::string_view name) const;
  SequenceState StateOf(SequenceHandle handle) const;
  // Sequences started and not yet ended.
  std::size_t RunningCount() const;
  // Room for `count` sequences running at once, their records and their frames, made now so
  // that reaching that many later touches no heap.
  void Reserve(std::size_t count);

  // Frame passes: ended waits and next-frame steps after the updates; end-of-frame steps last.
  void ResumeDue();
  void ResumeEndOfFrame();
  // Drops ended records from the start-order list; run once at the end of each frame.
  void Compact();

  // Called by the awaiters and the coroutine promise.
  void SuspendForTime(std::uint32_t record, float seconds);
  void SuspendForNextFrame(std::uint32_t record);
  void SuspendForEndOfFrame(std::uint32_t record);
  // Starts the child and runs its first step; true while the parent waits for it.
  bool RunChild(std::uint32_t parent, Sequence::Handle child);
  // Marks the sequence finished; answers the parent to resume now, or null (none waits, or the
  // parent is still inside RunChild and goes on by itself).
  Sequence::Handle Finish(std::uint32_t record);

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Record {
    Sequence::Handle handle = nullptr;
    Component* owner = nullptr;
    ShortName name;
    SequenceState state = SequenceState::Finished;
    double wakeTime = 0.0;
    std::uint64_t suspendFrame = 0;
    std::uint32_t parent = kNone;
    std::uint32_t child = kNone;
    std::uint32_t generation = 0;
    // The owner's other records, in start order.
    std::uint32_t previousOfOwner = kNone;
    std::uint32_t nextOfOwner = kNone;
    bool destroyed = true;
    // Inside RunChild: a child that ends within its first step lets the parent go on by itself.
    bool runningChild = false;
  };

  std::uint32_t NewRecord(Component& owner, std::string_view name, Sequence::Handle handle,
                          std::uint32_t parent);
  void Resume(std::uint32_t record);
  void MarkStopped(std::uint32_t record);
  void UnlinkFromOwner(std::uint32_t record);
  void DestroyEnded();
  static bool HasEnded(SequenceState state) {
    return state == SequenceState::Finished || state == SequenceState::Stopped;
  }

  const SceneClock& clock_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> active_;
  std::vector<std::uint32_t> freeRecords_;
  std::vector<std::uint32_t> endedFrames_;
  int resumeDepth_ = 0;
};

}  // namespace larkspin
