/*
 * Connects sequence coroutines to the scheduler and the frame pool. Each wait passes the waiting
 * coroutine's record to the scheduler named in its promise, so both must be set before the body
 * first waits.
 */
#include "platform/sequences/sequence.h"

#include <cstdio>
#include <exception>

#include "platform/sequences/coroutine_frame_pool.h"
#include "platform/sequences/sequence_scheduler.h"

namespace larkspin {

// A waiting parent is resumed from inside this call, on the same stack.
void Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  // The finished frame stays until the scheduler destroys ended sequences, after this returns.
  if (Handle parent = promise.scheduler->Finish(promise.record)) parent.resume();
}

void Sequence::promise_type::unhandled_exception() const noexcept {
  std::fputs("larkspin: a timed sequence threw; game logic must not throw\n", stderr);
  std::terminate();
}

void* Sequence::promise_type::operator new(std::size_t size) { return coroutine_frames::Allocate(size); }

// The pool needs the size again to find the frame's list.
void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
  coroutine_frames::Release(frame, size);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed first, as overwriting its handle would leak it.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();  // created but never started
}

// True leaves the parent suspended; false lets it run on at once.
bool Sequence::await_suspend(Handle parent) {
  promise_type& promise = parent.promise();
  return promise.scheduler->RunChild(promise.record, Release());
}

void WaitAwaiter::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->SuspendForTime(waiting.promise().record, seconds);
}

void NextFrameAwaiter::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->SuspendForNextFrame(waiting.promise().record);
}

void EndOfFrameAwaiter::await_suspend(Sequence::Handle waiting) const {
  waiting.promise().scheduler->SuspendForEndOfFrame(waiting.promise().record);
}

}  // namespace larkspin
