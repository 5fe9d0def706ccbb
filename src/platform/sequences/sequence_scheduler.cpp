/*
 * Keeps suspended coroutines and moves them on frame by frame. Starting a sequence gives it a
 * record and runs its first step; a wait then writes its kind and frame into that record, and the
 * two frame passes resume the records whose wait is over. Ending or stopping only marks a record
 * and queues its index, and the frame is destroyed once no counted resume is on the stack. Compact
 * then takes destroyed records off the start-order list and frees their slots.
 */
#include "platform/sequences/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/sequences/coroutine_frame_pool.h"

namespace larkspin {

namespace {
// Waits are compared on the double game clock; the slack absorbs float waits such as 0.3f and
// sums of frame times, so that a wait of 0.3 s at 0.1 s per frame ends on the third frame.
constexpr double kWaitSlack = 1e-5;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
  for (Record& record : records_)
    if (!record.destroyed && record.handle) record.handle.destroy();
}

void SequenceScheduler::Reserve(std::size_t count) {
  records_.reserve(count);
  active_.reserve(count);
  freeRecords_.reserve(count);
  endedFrames_.reserve(count);
  coroutine_frames::Reserve(count);
}

// Takes a freed slot or grows the vector, appends the record to the owner's list and to the start
// order, and writes scheduler and index into the promise so that the coroutine can find its
// record.
std::uint32_t SequenceScheduler::NewRecord(Component& owner, std::string_view name,
                                           Sequence::Handle handle, std::uint32_t parent) {
  std::uint32_t index;
  if (!freeRecords_.empty()) {
    index = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& record = records_[index];
  record.handle = handle;
  record.owner = &owner;
  record.name = name;
  record.state = SequenceState::Running;
  record.wakeTime = 0.0;
  record.suspendFrame = clock_.frame;
  record.parent = parent;
  record.child = kNone;
  // A reused slot gets a new generation, so older handles stop matching: after slot 5 goes from
  // generation 1 to 2, StateOf for {5, 1} answers Finished.
  record.generation += 1;
  record.destroyed = false;
  record.previousOfOwner = owner.lastSequence_;
  record.nextOfOwner = kNone;
  if (owner.lastSequence_ == kNone)
    owner.firstSequence_ = index;
  else
    records_[owner.lastSequence_].nextOfOwner = index;
  owner.lastSequence_ = index;
  handle.promise().scheduler = this;
  handle.promise().record = index;
  active_.push_back(index);
  return index;
}

SequenceHandle SequenceScheduler::Start(Component& owner, std::string_view name, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return {};
  const std::uint32_t index = NewRecord(owner, name, handle, kNone);
  const SequenceHandle started{index, records_[index].generation};
  Resume(index);
  return started;
}

// Steps can nest, as when a running sequence starts another. The depth counts these levels, and
// only the outermost destroys ended frames, since an inner one could destroy a frame still
// executing.
void SequenceScheduler::Resume(std::uint32_t record) {
  Sequence::Handle handle = records_[record].handle;
  records_[record].state = SequenceState::Running;
  ++resumeDepth_;
  handle.resume();
  --resumeDepth_;
  if (resumeDepth_ == 0) DestroyEnded();
}

// A sequence stopped during its own step still arrives here at its next co_await. Leaving its
// state alone keeps it from being resumed.
void SequenceScheduler::SuspendForTime(std::uint32_t record, float seconds) {
  Record& r = records_[record];
  if (HasEnded(r.state)) return;
  r.state = SequenceState::WaitingTime;
  r.wakeTime = clock_.time + static_cast<double>(seconds);
  r.suspendFrame = clock_.frame;
}

void SequenceScheduler::SuspendForNextFrame(std::uint32_t record) {
  Record& r = records_[record];
  if (HasEnded(r.state)) return;
  r.state = SequenceState::WaitingNextFrame;
  r.suspendFrame = clock_.frame;
}

// Awaited in the end-of-frame pass of frame 10, this stores 11, so ResumeEndOfFrame passes over it
// in frame 10 and resumes it in frame 11.
void SequenceScheduler::SuspendForEndOfFrame(std::uint32_t record) {
  Record& r = records_[record];
  if (HasEnded(r.state)) return;
  r.state = SequenceState::WaitingEndOfFrame;
  // Awaited from an end-of-frame step, it waits for the next frame's end.
  r.suspendFrame = clock_.inEndOfFrame ? clock_.frame + 1 : clock_.frame;
}

bool SequenceScheduler::RunChild(std::uint32_t parent, Sequence::Handle child) {
  // A stopped parent starts no child: the unstarted frame is destroyed here, and true keeps the
  // parent suspended until its own frame goes.
  if (HasEnded(records_[parent].state)) {
    child.destroy();
    return true;
  }
  Component& owner = *records_[parent].owner;
  // Copied because NewRecord may grow the vector, which would leave a view into the parent's
  // record dangling.
  const ShortName name = records_[parent].name;
  const std::uint32_t index = NewRecord(owner, name.View(), child, parent);
  // Set before the child runs, because Finish recognises a waiting parent by this state and child
  // index.
  records_[parent].state = SequenceState::WaitingSequence;
  records_[parent].child = index;
  records_[parent].runningChild = true;
  child.resume();
  // The child's step may have added records, so the parent's is looked up again.
  Record& p = records_[parent];
  p.runningChild = false;
  // If the child ended in its first step, Finish has set the parent back to Running and it goes on
  // at once. A parent still waiting, or stopped meanwhile, stays suspended.
  return p.state != SequenceState::Running;
}

Sequence::Handle SequenceScheduler::Finish(std::uint32_t record) {
  Record& r = records_[record];
  // MarkStopped has already queued a stopped record, and its parent is not to be resumed.
  if (r.state == SequenceState::Stopped) return nullptr;
  r.state = SequenceState::Finished;
  endedFrames_.push_back(record);
  const std::uint32_t parent = r.parent;
  if (parent == kNone) return nullptr;
  Record& p = records_[parent];
  if (p.state != SequenceState::WaitingSequence || p.child != record) return nullptr;
  p.child = kNone;
  p.state = SequenceState::Running;
  return p.runningChild ? nullptr : p.handle;
}

// Works down the chain of children: if A waits on B and B on C, stopping A marks all three. The
// early return keeps a record from being queued twice.
void SequenceScheduler::MarkStopped(std::uint32_t record) {
  Record& r = records_[record];
  if (r.destroyed || HasEnded(r.state)) return;
  r.state = SequenceState::Stopped;
  endedFrames_.push_back(record);
  if (r.child != kNone) MarkStopped(r.child);
}

// The size is read anew each round to catch records queued by those destructors. Each record is
// cleared and unlinked before its frame is destroyed, so a nested call skips it. The owner must
// still exist, as unlinking writes to it.
void SequenceScheduler::DestroyEnded() {
  // Destroying a frame runs destructors of its locals, which may end further sequences.
  for (std::size_t i = 0; i < endedFrames_.size(); ++i) {
    Record& r = records_[endedFrames_[i]];
    if (r.destroyed) continue;
    Sequence::Handle handle = r.handle;
    r.handle = nullptr;
    r.destroyed = true;
    UnlinkFromOwner(endedFrames_[i]);
    handle.destroy();
  }
  endedFrames_.clear();
}

void SequenceScheduler::UnlinkFromOwner(std::uint32_t record) {
  const Record& r = records_[record];
  Component& owner = *r.owner;
  if (r.previousOfOwner == kNone)
    owner.firstSequence_ = r.nextOfOwner;
  else
    records_[r.previousOfOwner].nextOfOwner = r.nextOfOwner;
  if (r.nextOfOwner == kNone)
    owner.lastSequence_ = r.previousOfOwner;
  else
    records_[r.nextOfOwner].previousOfOwner = r.previousOfOwner;
}

void SequenceScheduler::Stop(const Component& owner, std::string_view name) {
  // Marking leaves the owner's links intact, so the walk can go on; unlinking waits for
  // DestroyEnded.
  for (std::uint32_t index = owner.firstSequence_; index != kNone; index = records_[index].nextOfOwner)
    if (records_[index].name == name) MarkStopped(index);
  if (resumeDepth_ == 0) DestroyEnded();
}

void SequenceScheduler::StopAll(const Component& owner) {
  for (std::uint32_t index = owner.firstSequence_; index != kNone; index = records_[index].nextOfOwner)
    MarkStopped(index);
  if (resumeDepth_ == 0) DestroyEnded();
}

void SequenceScheduler::StopAll() {
  for (std::uint32_t index : active_) MarkStopped(index);
  if (resumeDepth_ == 0) DestroyEnded();
}

bool SequenceScheduler::IsRunning(const Component& owner, std::string_view name) const {
  for (std::uint32_t index = owner.firstSequence_; index != kNone; index = records_[index].nextOfOwner)
    if (records_[index].name == name && !HasEnded(records_[index].state)) return true;
  return false;
}

SequenceState SequenceScheduler::StateOf(SequenceHandle handle) const {
  if (!handle.IsValid() || handle.record >= records_.size()) return SequenceState::Finished;
  const Record& r = records_[handle.record];
  if (r.generation != handle.generation) return SequenceState::Finished;
  return r.state;
}

// Children have records of their own, so a parent waiting on one child counts as two.
std::size_t SequenceScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [&](std::uint32_t i) {
    return !HasEnded(records_[i].state);
  }));
}

void SequenceScheduler::ResumeDue() {
  // Sequences started during the pass are not visited: their first step has just run.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    const Record& r = records_[index];
    // Holds back a wait begun in this frame, even one of zero seconds.
    if (r.suspendFrame >= clock_.frame) continue;
    const bool due =
        (r.state == SequenceState::WaitingTime && clock_.time + kWaitSlack >= r.wakeTime) ||
        r.state == SequenceState::WaitingNextFrame;
    if (due) Resume(index);
  }
}

void SequenceScheduler::ResumeEndOfFrame() {
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    const Record& r = records_[index];
    if (r.state == SequenceState::WaitingEndOfFrame && r.suspendFrame <= clock_.frame) Resume(index);
  }
}

void SequenceScheduler::Compact() {
  assert(resumeDepth_ == 0);
  DestroyEnded();
  // Keeps the start order of the remaining records. A slot is freed only as its index leaves the
  // list, so no index is listed twice.
  auto kept = std::remove_if(active_.begin(), active_.end(), [&](std::uint32_t index) {
    if (!records_[index].destroyed) return false;
    freeRecords_.push_back(index);
    return true;
  });
  active_.erase(kept, active_.end());
}

}  // namespace larkspin
