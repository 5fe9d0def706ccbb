// The press, the ring machine and the crown machine, fed by the player through their stations,
// their products caught at the end of the line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "heap_allocations.h"
#include "machine_line.h"

namespace larkspin {
namespace {

using test::AddMachineLine;
using test::kStep;
using test::MachineLine;
using test::ProductionShop;

constexpr std::string_view kStone = "Stone1";
constexpr std::string_view kImpact = "3D_Dead_02_Edited";
constexpr std::string_view kRough = "1-DiamondS1-Fake";
constexpr std::string_view kCut = "DiamondOld";
constexpr std::string_view kPressed = "1-DiamondS1";
constexpr std::string_view kSparks = "Sparks";
constexpr std::string_view kLaser = "Laser";
// Names that must have no copy in use once a press cycle is over. The pressed diamond is missing
// from the list because one copy stays in use as the finished product.
constexpr std::string_view kShowOnly[] = {kImpact, kRough, kCut, kSparks, kLaser, "1-DiamondS1-Fake2", "CrownFake"};

// Steps until `condition()` holds and answers the time of that frame.
template <class Condition>
float StepUntil(ProductionShop& shop, Condition condition) {
  // The limit of 2000 frames turns a condition that never comes true into a failure instead of an
  // endless loop. The condition is tested before each step, so one that already holds costs no
  // time.
  for (int frame = 0; frame < 2000 && !condition(); ++frame) shop.scene.Step(kStep);
  EXPECT_TRUE(condition());
  return shop.scene.Time();
}

// Lets the scene settle for 1.5 s, walks the player into the zone and answers the time at which
// the press starts its sequence. The press tests measure their moments from there, so the length
// of the walk and of the throw does not matter to them.
float PressEntry(ProductionShop& shop, const MachineLine& press) {
  shop.RunFor(1.5f);
  shop.WalkInto(*press.zone);
  return StepUntil(shop, [&] { return press.converter->IsSequenceRunning("ConvertToDiamond"); });
}

// A part counts as out only at the very end of its stroke; one on its way reads the same as one at
// home.
bool IsOut(const LeanAnimationScript& part) { return test::Near(part.Node().LocalPosition(), part.targetPos, 1e-4f); }

TEST(ConverterTest, AStoneGivesExactlyOneDiamondAndEveryDecoyAndEffectGoesBack) {
  ProductionShop shop;
  shop.CarryFromPool(kStone, 1);
  const MachineLine press = AddMachineLine(shop, ItemType::Diamond);
  const float entry = PressEntry(shop, press);

  struct Moment {
    float at;  // seconds after the stone entered the press
    std::string_view name;
    int inUse;
  };
  // Each change is enclosed by a check before and one after it: the impact is absent at 0.4 s and
  // shown at 0.6 s, so it appears around 0.5 s. Entries must stay in rising order of time, because
  // the loop can only run the scene forward.
  const Moment timeline[] = {
      {0.4f, kImpact, 0},  {0.6f, kImpact, 1},  {0.9f, kStone, 1},   {1.1f, kStone, 0},  {1.1f, kRough, 1},
      {3.4f, kRough, 1},   {3.4f, kCut, 0},     {3.6f, kRough, 0},   {3.6f, kCut, 1},    {3.9f, kSparks, 0},
      {4.1f, kSparks, 1},  {5.8f, kCut, 1},     {5.8f, kPressed, 0}, {6.0f, kCut, 0},    {6.0f, kLaser, 1},
      {6.0f, kPressed, 1},
  };
  for (const Moment& moment : timeline) {
    shop.RunUntil(entry + moment.at);
    EXPECT_EQ(shop.InUse(moment.name), moment.inUse) << moment.name << " at " << moment.at << " s";
  }

  // The two checks place the end of the sequence at 8.9 s, give or take 0.02 s.
  shop.RunUntil(entry + 8.88f);
  EXPECT_TRUE(press.converter->IsSequenceRunning("ConvertToDiamond"));
  shop.RunUntil(entry + 8.92f);
  EXPECT_FALSE(press.converter->IsSequenceRunning("ConvertToDiamond"));
  for (const std::string_view name : kShowOnly) EXPECT_EQ(shop.InUse(name), 0) << name;
  // This is the diamond now lying in the output stack, so exactly one copy is out of the pool.
  EXPECT_EQ(shop.InUse(kPressed), 1);
  EXPECT_EQ(press.output->GetTotalCollectedItems(), 1);
  EXPECT_EQ(press.station->GetTotalItemInMachine(), 0);
}

TEST(ConverterTest, ThePressStrokesItsPressingPartsThenItsCutter) {
  ProductionShop shop;
  shop.CarryFromPool(kStone, 1);
  const MachineLine press = AddMachineLine(shop, ItemType::Diamond);
  const float entry = PressEntry(shop, press);

  struct Pose {
    float at;
    bool pressing;  // parts 0 and 1
    bool cutting;   // part 2
  };
  // Both pressing parts are out together early on, everything is home at 1.6 s, and the cutter is
  // out at 4.0 s, while the timeline above has the cut diamond in use.
  const Pose poses[] = {{0.6f, true, false}, {1.6f, false, false}, {4.0f, false, true}, {5.1f, false, false}};
  for (const Pose& pose : poses) {
    shop.RunUntil(entry + pose.at);
    SCOPED_TRACE(testing::Message() << "at " << pose.at << " s");
    EXPECT_EQ(IsOut(*press.parts[0]), pose.pressing);
    EXPECT_EQ(IsOut(*press.parts[1]), pose.pressing);
    EXPECT_EQ(IsOut(*press.parts[2]), pose.cutting);
  }
}

TEST(ConverterTest, TheStationThrowsTheNextStoneOnlyOnceThePressHasReopenedItsGate) {
  ProductionShop shop;
  shop.CarryFromPool(kStone, 2);
  const MachineLine press = AddMachineLine(shop, ItemType::Diamond);
  const float entry = PressEntry(shop, press);
  // Of the two stones carried, one is in the press and the other waits in the input stack; its
  // departure is what gets timed.
  ASSERT_EQ(press.input->GetTotalCollectedItems(), 1);

  // The feed looks every 0.1 s; the gate reopens 4.5 s after the first stone came in.
  const std::vector<float> times =
      shop.ChangeTimes(entry, entry + 6.0f, [&] { return press.input->GetTotalCollectedItems(); });
  // A pass every 0.1 s can notice the open gate anywhere from 4.5 to 4.6 s, hence the middle value
  // 4.55 with 0.05 either way and a little for rounding.
  test::ExpectTimes(times, {4.55f}, 0.05f + 1e-3f);
}

TEST(ConverterTest, ARingMachineCountsItsDiamondsInAndMakesARingAboutEveryTwoAndAHalfSeconds) {
  ProductionShop shop;
  shop.Carry(ItemType::Diamond, 3);
  const MachineLine ring = AddMachineLine(shop, ItemType::Ring);
  shop.RunFor(1.5f);
  EXPECT_EQ(ring.label->text, "0/5");

  const float entry = shop.WalkInto(*ring.zone);
  const auto shown = shop.Changes(entry, entry + 8.0f, [&] { return ring.label->text; });
  // Three diamonds counted in and three used up give six changes. The assertion also protects the
  // fixed indexes below.
  ASSERT_EQ(shown.size(), 6u);
  const char* expected[] = {"1/5", "2/5", "3/5", "2/5", "1/5", "0/5"};
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].value, expected[i]) << "at " << shown[i].time;
  // Each diamond flies 0.1 s into the machine, which reopens the gate 0.1 s later; the station,
  // passing every 0.1 s, has just looked, so it takes the next at its following pass.
  EXPECT_NEAR(shown[0].time, 0.4f, 1e-3f);
  // Flight, reopening and the wait for the next pass take 0.1 s each, so arrivals are 0.3 s apart.
  EXPECT_NEAR(shown[1].time, 0.7f, 1e-3f);
  EXPECT_NEAR(shown[2].time, 1.0f, 1e-3f);
  // Only the first diamond gets a range for when it is used up; after it, the label drops in an
  // even rhythm of 2.5 s.
  EXPECT_GE(shown[3].time - shown[0].time, 2.0f);
  EXPECT_LE(shown[3].time - shown[0].time, 2.5f);
  EXPECT_NEAR(shown[4].time - shown[3].time, 2.5f, 1e-3f);
  EXPECT_NEAR(shown[5].time - shown[4].time, 2.5f, 1e-3f);

  // The label reaches 0 when the last diamond is used, before its ring has come to the output, so
  // the line needs more time to finish.
  shop.RunFor(4.0f);
  EXPECT_EQ(ring.output->GetTotalCollectedItems(), 3);
  EXPECT_EQ(ring.station->GetTotalItemInMachine(), 0);
}

TEST(ConverterTest, ACrownTakesFiveSecondsAndBecomesCatchableOnlyOnceThePartsAreHome) {
  ProductionShop shop;
  shop.Carry(ItemType::Diamond, 2);
  const MachineLine crown = AddMachineLine(shop, ItemType::Crown);
  shop.RunFor(1.5f);
  shop.WalkInto(*crown.zone);

  const float made = StepUntil(shop, [&] { return shop.InUse("CrownRed") == 1; });
  EXPECT_TRUE(IsOut(*crown.parts[0]));
  // Asserted because the next line takes child 0, which must be the crown and not a decoy.
  ASSERT_EQ(crown.target->Node().ChildCount(), 1);  // the decoys are gone
  SceneNode& made1 = crown.target->Node().Child(0);
  // With its trigger off the crown cannot be noticed by the catcher, however close it is.
  EXPECT_FALSE(made1.Object().GetComponent<TriggerVolume>()->Enabled());

  shop.RunUntil(made + 0.98f);
  EXPECT_EQ(crown.output->GetTotalCollectedItems(), 0);
  // Just before the second is up the crown has not moved at all, so the ride has not begun.
  EXPECT_TRUE(test::Exactly(made1.Position(), crown.target->Node().Position()));
  const float caught = StepUntil(shop, [&] { return crown.output->GetTotalCollectedItems() == 1; });
  // The trigger comes on after 1 s and the catch follows one frame later, which is the extra
  // kStep.
  EXPECT_NEAR(caught - made, 1.0f + kStep, 1e-3f);

  const float caughtAgain = StepUntil(shop, [&] { return crown.output->GetTotalCollectedItems() == 2; });
  // Both crowns spend the same time between being made and being caught, so the gap between
  // catches equals one full round of the machine.
  EXPECT_NEAR(caughtAgain - caught, 5.0f, 1e-3f);
  EXPECT_EQ(crown.label->text, "0/5");
}

TEST(ConverterTest, ARingMachineSwitchedOffAtTwoShowsTwoAtOnceWhenBackAndGoesOn) {
  ProductionShop shop;
  const MachineLine ring = AddMachineLine(shop, ItemType::Ring, false);
  SceneObject& machine = ring.converter->Object();
  shop.RunFor(0.1f);
  // Thrown in without a station: still consumed and counted.
  for (int i = 0; i < 2; ++i)
    test::MakeItem(shop.scene, ItemType::Diamond, machine.Node().Position()).Object().SetTag(tags::StoneUpdate);
  shop.RunFor(0.1f);
  EXPECT_EQ(ring.label->text, "2/5");

  machine.SetActive(false);
  // Twice the 2.5 s round of a ring machine, so one that kept working while inactive would have
  // made a ring by now.
  shop.RunFor(5.0f);
  EXPECT_EQ(shop.InUse("RingRed"), 0);
  // Blanked so that the text checked after switching on must have been written anew, and before
  // any frame has run.
  ring.label->SetText("");

  const float enabled = shop.scene.Time();
  machine.SetActive(true);
  EXPECT_EQ(ring.label->text, "2/5");
  // The wait starts from the beginning when the machine comes back: the first ring appears after a
  // full 2 s, and no second one within the 3 s watched.
  test::ExpectTimes(shop.ChangeTimes(enabled, enabled + 3.0f, [&] { return shop.InUse("RingRed"); }), {2.0f});
  EXPECT_EQ(ring.label->text, "1/5");
}

// A product the pool cannot supply must not keep the station's gate shut for ever.
struct MissingProduct {
  std::string_view machine;
  ItemType jewel;
  std::string_view product;
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const MissingProduct& missing, std::ostream* out) { *out << missing.machine; }

class ConverterMissingProductTest : public testing::TestWithParam<MissingProduct> {};

TEST_P(ConverterMissingProductTest, TheStationsCountComesDownAndItTakesEverything) {
  const MissingProduct& missing = GetParam();
  // The list names the products for which the pool is to have no supply.
  ProductionShop shop(4, {missing.product});
  // The press, which makes diamonds, is fed stones; the other two machines are fed diamonds.
  shop.Carry(missing.jewel == ItemType::Diamond ? ItemType::Stone : ItemType::Diamond, 2);
  const MachineLine line = AddMachineLine(shop, missing.jewel);
  shop.RunFor(1.5f);
  shop.WalkInto(*line.zone);
  // Enough for both items even at normal length: the second stone enters the press about 4.6 s
  // after the first and needs 8.9 s, which makes 13.5 s.
  shop.RunFor(16.0f);
  EXPECT_EQ(shop.back->GetTotalCollectedItems(), 0);
  EXPECT_EQ(line.input->GetTotalCollectedItems(), 0);
  // No product means the catcher has nothing to report, so the count has to come down without it.
  EXPECT_EQ(line.station->GetTotalItemInMachine(), 0);
  EXPECT_EQ(line.output->GetTotalCollectedItems(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, ConverterMissingProductTest,
                         testing::Values(MissingProduct{"Press", ItemType::Diamond, "1-DiamondS1"},
                                         MissingProduct{"Ring", ItemType::Ring, "RingRed"},
                                         MissingProduct{"Crown", ItemType::Crown, "CrownRed"}),
                         [](const testing::TestParamInfo<MissingProduct>& param) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the machine field has to stay a single plain word.
                           return std::string(param.param.machine);
                         });

// Each machine kept busy by the player, its products taken away as they land.
struct SteadyPlay {
  std::string_view machine;
  ItemType jewel;
  // The pool name of the item the player carries, not of the product.
  std::string_view fed;
};

void PrintTo(const SteadyPlay& play, std::ostream* out) { *out << play.machine; }

class ConverterSteadyPlayTest : public testing::TestWithParam<SteadyPlay> {};

TEST_P(ConverterSteadyPlayTest, AMachineInSteadyPlayDoesNotAllocate) {
  const SteadyPlay& steady = GetParam();
  ProductionShop shop(12);
  // Pool copies, so that consumed items go back where they came from.
  shop.CarryFromPool(steady.fed, 10);
  const MachineLine line = AddMachineLine(shop, steady.jewel, true, 3);
  shop.RunFor(1.5f);
  shop.WalkInto(*line.zone);
  auto play = [&](float seconds) {
    const float end = shop.scene.Time() + seconds;
    while (shop.scene.Time() < end) {
      shop.scene.Step(kStep);
      // Takes at most one product a frame and gives it back to the pool, so the output stack does
      // not fill up and the same copies go round again.
      if (SceneNode* landed = line.output->GetRemoveItem()) shop.pool->Return(landed->Object());
    }
  };
  // The first 12 s are longer than a whole 8.9 s press cycle, so one-time allocations happen
  // before the count is taken.
  play(12.0f);
  const std::size_t heap = heap::HeapAllocations();
  play(12.0f);
  EXPECT_EQ(heap::HeapAllocations(), heap);
  // Guards against an idle machine passing for nothing. Ten diamonds at 2.5 s a ring last about 25
  // s, just over the 24 s played, so near the end both stacks may be empty while the label still
  // counts some inside.
  const bool stillFed = shop.back->GetTotalCollectedItems() + line.input->GetTotalCollectedItems() > 0;
  EXPECT_TRUE(stillFed || line.label->text != "0/5");
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, ConverterSteadyPlayTest,
                         testing::Values(SteadyPlay{"Press", ItemType::Diamond, kStone},
                                         SteadyPlay{"Ring", ItemType::Ring, kPressed},
                                         SteadyPlay{"Crown", ItemType::Crown, kPressed}),
                         [](const testing::TestParamInfo<SteadyPlay>& param) {
                           return std::string(param.param.machine);
                         });

}  // namespace
}  // namespace larkspin
