/*
 * Tests a function wrapper that owns the callable put into it, through copying, moving,
 * reassigning and clearing. A counting callable reports its constructions and destructions to a
 * shared tally, so one that leaks or ends twice shows as a wrong balance.
 */
#include "platform/core/inplace_function.h"

#include <gtest/gtest.h>

#include <utility>

namespace larkspin {
namespace {

struct Lives {
  int made = 0;
  int ended = 0;
  int Alive() const { return made - ended; }
};

// A callable that counts its copies, so a test can see each one destroyed exactly once.
struct Adder {
  Lives* lives;
  int amount;
  Adder(Lives* l, int a) : lives(l), amount(a) { ++lives->made; }
  Adder(const Adder& other) : lives(other.lives), amount(other.amount) { ++lives->made; }
  Adder(Adder&& other) noexcept : lives(other.lives), amount(other.amount) { ++lives->made; }
  // With assignment deleted, the wrapper has to end the old callable and construct the new one.
  Adder& operator=(const Adder&) = delete;
  ~Adder() { ++lives->ended; }
  int operator()(int x) const { return x + amount; }
};

using Function = InplaceFunction<int(int)>;

TEST(InplaceFunction, CopiesAndMovesCallTheSameCallableAndEachCopyEndsOnce) {
  Lives lives;
  {
    Function f = Adder(&lives, 3);
    Function copy = f;
    Function moved = std::move(f);
    EXPECT_FALSE(f);  // NOLINT: a moved-from function is empty
    EXPECT_EQ(copy(1), 4);
    EXPECT_EQ(moved(2), 5);
    // Only copy and moved hold one: the temporary has ended and f gave its callable up.
    EXPECT_EQ(lives.Alive(), 2);

    Function other = Adder(&lives, 10);
    other = copy;
    EXPECT_EQ(other(0), 3);
    other = std::move(moved);
    EXPECT_EQ(other(0), 3);
    const Function& self = other;  // through a reference, which compilers do not flag
    other = self;                  // self-assignment keeps the callable
    EXPECT_EQ(other(1), 4);
    // Still two, in copy and other; moved is empty and the callable adding 10 has ended.
    EXPECT_EQ(lives.Alive(), 2);

    other = nullptr;
    EXPECT_FALSE(other);
    EXPECT_EQ(lives.Alive(), 1);
    copy.Reset();
    EXPECT_EQ(lives.Alive(), 0);
  }
  EXPECT_EQ(lives.Alive(), 0);
  EXPECT_GT(lives.made, 3);
}

TEST(InplaceFunction, CopyingAnEmptyFunctionGivesAnEmptyOne) {
  Function empty;
  Function copy = empty;
  Function moved = std::move(empty);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(moved);
}

TEST(InplaceFunction, HoldsPlainFunctionsAndCapturingLambdas) {
  int calls = 0;
  InplaceFunction<void()> counter = [&calls] { ++calls; };
  InplaceFunction<void()> again = counter;
  counter();
  again();
  // Both wrappers hold a reference to the same counter, so one call each gives 2.
  EXPECT_EQ(calls, 2);

  // The plus turns the lambda into a plain function pointer.
  Function negate = +[](int x) { return -x; };
  EXPECT_EQ(negate(4), -4);
}

}  // namespace
}  // namespace larkspin
