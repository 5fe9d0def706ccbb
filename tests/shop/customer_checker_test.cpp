// Queueing: customers stop behind a paused customer of their own kind and move up when the way
// clears.
#include "shop/customer_checker.h"

#include <gtest/gtest.h>

#include "shop_scene.h"

namespace larkspin {
namespace {

using test::kFrame;
using test::Shop;
using test::ShopPlan;
using test::Wants;
using enum ItemType;

// Puts customers on one straight lane and checks when a customer's checker volume makes it pause
// and when it lets it go on. Each test builds a Lane, stops a leading customer by hand or lets it
// walk, then sends another after it and plays frames until a condition holds. Waits are bounded,
// and a negative result from RunUntil fails the test. Since everyone walks along x at the same z,
// comparing x alone tells who is ahead.
constexpr float kSlack = 1e-3f;
constexpr float kLane = -6.0f;  // no table on it

// Customers walk a bare lane; the first is stopped by hand in the middle of it, as a table or a
// queue would stop it.
struct Lane {
  // Must stay declared before path, whose initializer creates its object in this shop's scene.
  Shop shop{ShopPlan{}};
  WaypointPath& path = shop.scene.CreateObject("Lane").AddComponent<WaypointPath>();

  Lane() { path.points = {{0.0f, 0.0f, kLane}, {30.0f, 0.0f, kLane}}; }

  CustomerController& Walk(ItemType kind) { return shop.StartCustomer({Wants(kind, 1)}, &path); }
  CustomerController& StoppedAhead(ItemType kind) {
    CustomerController& ahead = Walk(kind);
    // Gives the leader a head start longer than kCheckerDelay, so the volume of a customer started
    // afterwards is on before it gets there.
    shop.Seconds(4.0f);
    ahead.StopCustomer();
    return ahead;
  }
  static float X(const CustomerController& customer) { return customer.Node().Position().x; }
};

TEST(CustomerCheckerTest, ACustomerStopsBehindAPausedCustomerOfItsKind) {
  Lane lane;
  CustomerController& ahead = lane.StoppedAhead(Ring);
  CustomerController& behind = lane.Walk(Ring);
  ASSERT_GE(lane.shop.RunUntil([&] { return Shop::IsPaused(behind); }, 10.0f), 0.0f);
  EXPECT_EQ(Shop::Pose(behind), test::kIdle);
  const float gap = Lane::X(ahead) - Lane::X(behind);
  EXPECT_GT(gap, 0.6f);
  EXPECT_LT(gap, 1.4f);
  // The gap must not change over five more seconds: the pause holds for as long as the one ahead
  // stands still.
  lane.shop.Seconds(5.0f);
  EXPECT_TRUE(Shop::IsPaused(behind));
  EXPECT_FLOAT_EQ(Lane::X(ahead) - Lane::X(behind), gap);
}

TEST(CustomerCheckerTest, ACustomerOfAnotherKindWalksThrough) {
  Lane lane;
  CustomerController& ahead = lane.StoppedAhead(Ring);
  CustomerController& other = lane.Walk(Diamond);
  bool stopped = false;
  ASSERT_GE(lane.shop.RunUntil(
                [&] {
                  // Latched on each check, because a short pause that ended before the overtaking
                  // would not show in the final state.
                  stopped = stopped || Shop::IsPaused(other);
                  return Lane::X(other) > Lane::X(ahead) + 0.7f;
                },
                10.0f),
            0.0f);
  EXPECT_FALSE(stopped);
  EXPECT_TRUE(Shop::IsPaused(ahead));
}

TEST(CustomerCheckerTest, AWalkingCustomerOfTheSameKindIsNoReasonToStop) {
  Lane lane;
  CustomerController& ahead = lane.Walk(Ring);
  lane.shop.Seconds(0.5f);
  CustomerController& behind = lane.Walk(Ring);
  lane.shop.Seconds(CustomerController::kCheckerDelay + 0.1f);
  // Without the volume switched on, overtaking would prove nothing about the rule.
  ASSERT_TRUE(Shop::CheckerVolume(behind).Enabled());
  behind.controller->speed = 3.0f * test::kWalkSpeed;  // catches up
  ASSERT_GE(lane.shop.RunUntil([&] { return Lane::X(behind) > Lane::X(ahead) + 2.0f; }, 10.0f), 0.0f);
  EXPECT_FALSE(Shop::IsPaused(ahead));
}

// Whoever leaves the queued customer's volume, the one ahead walking on or another customer
// passing through, the queued customer walks on 0 to 0.1 s later.
enum class Leaver { TheOneAhead, APasserBy };

class UnPuaseWithDelayTest : public testing::TestWithParam<Leaver> {};

TEST_P(UnPuaseWithDelayTest, ResumesWithinATenthOfASecondOfACustomerLeavingTheVolume) {
  Lane lane;
  CustomerController& ahead = lane.StoppedAhead(Ring);
  CustomerController& behind = lane.Walk(Ring);
  ASSERT_GE(lane.shop.RunUntil([&] { return Shop::IsPaused(behind); }, 10.0f), 0.0f);
  lane.shop.Seconds(1.0f);

  CustomerController* leaver = &ahead;
  if (GetParam() == Leaver::TheOneAhead) {
    ahead.MoveAgain();
  } else {
    // Here the one ahead stays stopped, so the queued customer resumes because of the passer-by
    // alone.
    leaver = &lane.Walk(Diamond);
  }
  const TriggerVolume& volume = Shop::CheckerVolume(behind);
  Scene& scene = lane.shop.scene;
  // The passer-by starts far from the volume. Waiting for contact first keeps the next wait from
  // ending at once, before anyone has been inside.
  ASSERT_GE(lane.shop.RunUntil([&] { return scene.Triggers().AreTouching(volume, *leaver->collider); }, 10.0f), 0.0f);
  const float left = lane.shop.RunUntil([&] { return !scene.Triggers().AreTouching(volume, *leaver->collider); }, 10.0f);
  ASSERT_GE(left, 0.0f);
  EXPECT_TRUE(Shop::IsPaused(behind));
  const float resumed = lane.shop.RunUntil([&] { return !Shop::IsPaused(behind); }, 1.0f);
  ASSERT_GE(resumed, 0.0f);
  // The results are subtracted as readings of one running clock. The extra frame allows for the
  // condition being checked once a frame.
  EXPECT_LE(resumed - left, CustomerChecker::kMaxResumeDelay + kFrame + kSlack);
  EXPECT_EQ(Shop::Pose(behind), test::kWalk);
}

INSTANTIATE_TEST_SUITE_P(Leavers, UnPuaseWithDelayTest, testing::Values(Leaver::TheOneAhead, Leaver::APasserBy),
                         [](const testing::TestParamInfo<Leaver>& param) {
                           return param.param == Leaver::TheOneAhead ? "TheOneAhead" : "APasserBy";
                         });

}  // namespace
}  // namespace larkspin
