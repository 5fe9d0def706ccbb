// The shop's three machines as a player sees them: the max marker drawn over a full output, the
// ring and crown counters against the room of their outputs, and the heads that stroke down onto
// the work without going through the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <cmath>
#include <string>
#include <string_view>

#include "economy/inventory_manager.h"
#include "platform/ui/marker_canvas.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/named_pool.h"
#include "platform/ui/text_label.h"
#include "scenes/shop_play.h"
#include "ui/indicator_ui.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

// The ring and crown outputs hold twelve jewels each.
constexpr int kOutputRoom = 12;

struct MachineCase {
  std::string_view name;
  std::int32_t entry;        // its inventory entry; -1 for the press, open from the start
  std::string_view machine;  // its node
  std::string_view station;
  std::string_view output;
  std::string_view marker;
  std::string_view product;  // what a full output holds
};

const MachineCase kPress{"Press", -1, "Press", "PressStation", "PressOutput", "PressOutputFull/Marker", "1-DiamondS1"};
const MachineCase kRing{"Ring",
                        1,
                        "Unlock_RingMachine/RingMachine",
                        "Unlock_RingMachine/RingMachineStation",
                        "Unlock_RingMachine/RingMachineOutput",
                        "Unlock_RingMachine/RingMachineOutputFull/Marker",
                        "RingRed"};
const MachineCase kCrown{"Crown",
                         4,
                         "Unlock_CrownMachine/CrownMachine",
                         "Unlock_CrownMachine/CrownMachineStation",
                         "Unlock_CrownMachine/CrownMachineOutput",
                         "Unlock_CrownMachine/CrownMachineOutputFull/Marker",
                         "CrownRed"};

void PrintTo(const MachineCase& machine, std::ostream* out) { *out << machine.name; }

std::string CaseName(const testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); }

class ShopMachine : public test::ShopPlay, public testing::WithParamInterface<MachineCase> {
 protected:
  // The shop after the tutorial, playing, with the machine bought as its spot buys it.
  void OpenShopWithTheMachine() {
    TutorialDone();
    Launch();
    UIManager::instance->PlayBtn();
    if (GetParam().entry >= 0) InventoryManager::instance->UnlockItem(GetParam().entry);
    // The grow animation, and the second in which a freshly shown station notices no one.
    Run(1.5f);
  }
  // Puts `count` fresh copies of `name` on the player's back.
  void Carry(std::string_view name, int count) {
    auto& player = Get<PlayerActivities>("Player");
    for (int i = 0; i < count; ++i) {
      SceneObject* copy = NamedPool::Instance()->Get(name);
      ASSERT_NE(copy, nullptr) << name;
      copy->Node().SetPosition(Object("Player").Node().Position());
      copy->SetActive(true);
      player.AddItemToStack(&copy->Node());
    }
  }
  // Loads the machine's station with what it takes: two backs of stones for the press, which
  // fill its pile, eight diamonds for the others.
  void LoadTheMachine() {
    const bool press = GetParam().entry < 0;
    PlacePlayerAt(GetParam().station);
    for (int back = 0; back < (press ? 2 : 1); ++back) {
      Carry(press ? "Stone1" : "1-DiamondS1", 8);
      if (press) {
        ASSERT_TRUE(RunUntil(5.0f, [&] { return Back().IsStackEmpty() || Intake().IsStackFull(); }));
      }
    }
  }
  ItemStackHolder& Intake() const { return Get<ItemStackHolder>("PressIntake"); }
  // The marker's element on the HUD renderer is on screen: what the player sees.
  bool MarkerDrawn() const {
    const auto& indicator = Get<IndicatorUI>(GetParam().marker);
    const auto& renderer = Get<MarkerRenderer>("HUD/GamePlay/Markers");
    const MarkerCanvas* element = indicator.CanvasFor(renderer);
    return indicator.IsVisible() && element && element->marker && element->marker->ActiveInScene();
  }
};

// The press's marker shows while its stone pile is full, the others' while their output is.
TEST_P(ShopMachine, AFullMachineShowsItsMaxMarkerOverItsOutput) {
  OpenShopWithTheMachine();
  EXPECT_FALSE(MarkerDrawn());
  if (GetParam().entry < 0) {
    LoadTheMachine();
    ASSERT_TRUE(Intake().IsStackFull());
  } else {
    ItemStackHolder& output = Get<ItemStackHolder>(GetParam().output);
    for (int i = 0; i < kOutputRoom; ++i) {
      SceneObject* jewel = NamedPool::Instance()->Get(GetParam().product);
      ASSERT_NE(jewel, nullptr);
      jewel->SetActive(true);
      output.AddItem(&jewel->Node());
    }
    ASSERT_TRUE(output.IsStackFull());
    LoadTheMachine();
  }
  EXPECT_TRUE(RunUntil(1.0f, [&] { return MarkerDrawn(); }));
  // Still on screen from the far side of the station, away from the output.
  Object("Player").Node().SetPosition(Object("Player").Node().Position() - Vec3(0.6f, 0.0f, 0.0f));
  Run(1.0f);
  EXPECT_TRUE(MarkerDrawn()) << "the marker is off screen, or went off while the machine is still full";
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopMachine, testing::Values(kPress, kRing, kCrown), CaseName);

class ShopCounter : public ShopMachine {};

// "n/12": n diamonds inside, against the twelve places waiting for them in the output.
TEST_P(ShopCounter, TheCounterReadsTheDiamondsInsideAgainstTheOutputsRoom) {
  OpenShopWithTheMachine();
  const TextLabel& counter = Get<TextLabel>(std::string(GetParam().machine) + "/Counter");
  EXPECT_EQ(counter.text, "0/" + std::to_string(kOutputRoom));
  LoadTheMachine();
  int highest = 0;
  int shown = 0;
  std::string last = counter.text;
  RunUntil(
      60.0f, [&] { return Get<ItemStackHolder>(GetParam().output).GetTotalCollectedItems() == 8; },
      [&] {
        if (counter.text == last) return;
        last = counter.text;
        ++shown;
        const std::size_t slash = last.find('/');
        ASSERT_NE(slash, std::string::npos) << last;
        EXPECT_EQ(last.substr(slash + 1), std::to_string(kOutputRoom)) << last;
        int inside = -1;
        std::from_chars(last.data(), last.data() + slash, inside);
        EXPECT_GE(inside, 0) << last;
        EXPECT_LE(inside, kOutputRoom) << last;
        highest = std::max(highest, inside);
      });
  EXPECT_EQ(Get<ItemStackHolder>(GetParam().output).GetTotalCollectedItems(), 8);
  EXPECT_EQ(counter.text, "0/" + std::to_string(kOutputRoom));
  EXPECT_GE(shown, 16) << "eight diamonds counted in and out";
  EXPECT_GE(highest, 1);
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopCounter, testing::Values(kRing, kCrown), CaseName);

class ShopHeads : public ShopMachine {};

// Parts are unit boxes centred on their nodes: the lowest corner is where a head reaches down.
float LowestCorner(const SceneNode& part) {
  float lowest = INFINITY;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, part.TransformPoint({x, y, z}).y);
  return lowest;
}

TEST_P(ShopHeads, TheHeadsStrokeDownOntoTheWorkAndStayAboveTheFloor) {
  OpenShopWithTheMachine();
  const std::string machine(GetParam().machine);
  const SceneNode* heads[] = {&Object(machine + "/Part1").Node(), &Object(machine + "/Part2").Node(),
                              &Object(machine + "/Part3").Node()};
  float home[3];
  float lowest[3];
  for (int i = 0; i < 3; ++i) home[i] = lowest[i] = LowestCorner(*heads[i]);
  LoadTheMachine();
  RunUntil(
      20.0f, [] { return false; },
      [&] {
        for (int i = 0; i < 3; ++i) lowest[i] = std::min(lowest[i], LowestCorner(*heads[i]));
      });
  for (int i = 0; i < 3; ++i) EXPECT_GE(lowest[i], 0.0f) << heads[i]->Object().Path() << " went through the floor";
  // The pressing heads come down 0.4 m onto the work.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(home[i] - lowest[i], 0.4f, 0.01f) << heads[i]->Object().Path();
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopHeads, testing::Values(kPress, kCrown), CaseName);

}  // namespace
}  // namespace larkspin
