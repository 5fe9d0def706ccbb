/*
 * Keeps one callable in a fixed buffer and hides its type behind two plain function pointers: one
 * calls it, the other copies, moves or destroys it. The converting constructor knows the type and
 * sets both pointers; the other members work through them. The pointers are set or null together,
 * and null means the buffer holds nothing to destroy.
 */
#pragma once
// A callable stored inside the object, never on the heap: delayed calls, tween callbacks and
// scene events are scheduled in the frame step, which must not allocate. A callable that does
// not fit is a compile error, not a silent allocation.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace larkspin {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() = default;
  InplaceFunction(std::nullptr_t) {}

  // Without the condition this template would match a non-const InplaceFunction better than the
  // copy constructor does.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
    using Stored = std::decay_t<F>;
    // With the default 48 bytes and 8-byte pointers, a lambda capturing six pointers fits; seven,
    // 56 bytes, do not compile.
    static_assert(sizeof(Stored) <= Capacity, "callable too large for InplaceFunction");
    static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned");
    new (storage_) Stored(std::forward<F>(f));
    invoke_ = [](void* s, Args... args) -> R {
      return (*static_cast<Stored*>(s))(std::forward<Args>(args)...);
    };
    manage_ = [](void* dst, void* src, Op op) {
      switch (op) {
        case Op::Copy: new (dst) Stored(*static_cast<const Stored*>(src)); break;
        case Op::Move: new (dst) Stored(std::move(*static_cast<Stored*>(src))); break;
        case Op::Destroy: static_cast<Stored*>(dst)->~Stored(); break;
      }
    };
  }

  InplaceFunction(const InplaceFunction& other) { CopyFrom(other); }
  InplaceFunction(InplaceFunction&& other) noexcept { MoveFrom(other); }
  InplaceFunction& operator=(const InplaceFunction& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  // An empty one would call through a null pointer, so test with operator bool first.
  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (manage_) manage_(storage_, nullptr, Op::Destroy);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  enum class Op { Copy, Move, Destroy };

  void CopyFrom(const InplaceFunction& other) {
    if (!other.invoke_) return;
    // The buffer must be empty by now, or its old callable would never be destroyed. The pointers
    // are set last, so a copy that throws leaves this object empty.
    other.manage_(storage_, other.storage_, Op::Copy);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
  }
  void MoveFrom(InplaceFunction& other) {
    if (!other.invoke_) return;
    other.manage_(storage_, other.storage_, Op::Move);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    // The moved-from callable still needs its destructor run; this also leaves the source empty.
    other.Reset();
  }

  alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
  R (*invoke_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*, Op) = nullptr;
};

}  // namespace larkspin
