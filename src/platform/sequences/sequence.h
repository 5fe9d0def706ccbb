#pragma once
// Timed sequences: work that spans frames, written as C++20 coroutines.
//
//   Sequence Press::Stamp(int strokes) {
//     for (int i = 0; i < strokes; ++i) {
//       ram.Lower();
//       co_await Wait(0.25f);
//     }
//     co_await EndOfFrame();
//     co_await Release();  // another sequence, to its end
//   }
//
// A sequence is created suspended and runs only once a component starts it
// (Component::StartSequence), which runs its first step at once. Each step ends at a co_await:
//   Wait(s)       resumes in the first frame whose game time has reached now + s (scaled time, so
//                 time scale 0 holds it), never in the frame that started the wait;
//   NextFrame()   resumes in the next frame, after the frame's updates;
//   EndOfFrame()  resumes at the end of this frame, after motion and animation (at the end of the
//                 next frame when awaited from an end-of-frame step);
//   a Sequence    starts it at once and resumes when it ends.
//
// Habits that keep coroutines safe with GCC 12: a sequence is a member function of its component
// taking parameters by value; no capturing lambda is itself a coroutine; one co_await per
// statement, never inside a conditional expression.

#include "platform/sequences/coroutine.h"
#include <cstdint>

namespace larkspin {

class SequenceScheduler;

enum class SequenceState : std::uint8_t {
  Running,
  WaitingTime,
  WaitingNextFrame,
  WaitingEndOfFrame,
  WaitingSequence,
  Finished,
  Stopped,
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Resumes the parent waiting on this sequence, if any. Neither this nor a sequence's
    // await_suspend hands over a coroutine handle: symmetric transfer needs WebAssembly tail
    // calls, which not every browser has.
    void await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    std::uint32_t record = 0;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;

    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Awaiting a sequence from inside another starts it as a child and resumes the parent when
  // the child ends. Stopping the parent stops the child.
  bool await_ready() const noexcept { return handle_ == nullptr; }
  // Runs the child's first step; false (go on at once) when the child ended within it.
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  explicit operator bool() const { return handle_ != nullptr; }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_ = nullptr;
};

// Identifies one started sequence; stays valid (answering its end state) until the record is
// reused by a later sequence.
struct SequenceHandle {
  std::uint32_t record = UINT32_MAX;
  std::uint32_t generation = 0;
  bool IsValid() const { return record != UINT32_MAX; }
};

struct WaitAwaiter {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {seconds}; }
inline NextFrameAwaiter NextFrame() { return {}; }
inline EndOfFrameAwaiter EndOfFrame() { return {}; }

}  // namespace larkspin
