// The watch over the running shop: where items rest, what stays in a bin, which full stacks show
// no marker.
#include "app/play_watch.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/marker_canvas.h"
#include "platform/ui/marker_renderer.h"
#include "platform/core/named_pool.h"
#include "platform/services/recording_events.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/triggers/trigger_volume.h"
#include "platform/ui/ui_node.h"
#include "player/player_activities.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"
#include "ui/indicator_renderer_script.h"
#include "ui/indicator_ui.h"

namespace larkspin {
namespace {

// Builds a small shop, steps it frame by frame and checks which events PlayWatch sends to a
// recording trace. Each step moves the scene first, then the clock, and then lets the watch look,
// so the watch sees a finished frame. Tests place stones, move stacks or hide markers, let some
// game time pass and count the reports of one kind. The counts run from the start of a test, so a
// fault that is reported, mended and made again shows as 2.
constexpr float kFrame = 0.05f;

// A 24 x 16 m floor whose top is at 0, a pile in the workshop corner, a bin, and an output
// stack of two whose max marker hangs 10 m in front of a camera at the origin, on a 1080 x 1920
// screen.
struct WatchedShop {
  Scene scene;
  RecordingEvents trace;
  // Declared after the trace, which it is given when it is constructed.
  PlayWatch watch{trace};
  NamedPool* pool = nullptr;
  ItemStackHolder* pile = nullptr;
  ItemStackHolder* heap = nullptr;
  ItemStackHolder* output = nullptr;
  IndicatorUI* marker = nullptr;
  MarkerRenderer* renderer = nullptr;
  SceneCamera* camera = nullptr;
  double time = 0.0;

  WatchedShop() {
    RegisterGameComponents();
    {
      Scene::BuildScope build(scene);
      SceneObject& floor = scene.CreateObject("Floor");
      // The slab is 0.05 thick and centred at -0.025, which puts its top at 0. Its 24 x 16 size
      // gives edges at x = -12 and 12 and z = -8 and 8, the limits the place cases test.
      floor.Node().SetLocalPosition({0, -0.025f, 0});
      floor.Node().SetLocalScale({24, 0.05f, 16});
      SceneObject& templates = scene.CreateObject("Templates");
      templates.SetActive(false);
      SceneObject& stone = scene.CreateObject("Stone1", &templates);
      stone.AddComponent<TriggerVolume>();
      stone.AddComponent<ItemCollectable>();
      pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
      pool->templates = {{"Stone1", &stone, 6, false}};
      pile = &Stack("Pile", {-9, 0, -5}, 10);
      SceneObject& bin = scene.CreateObject("Bin");
      bin.Node().SetLocalPosition({10, 0, 0});
      // A child of the bin, so it stands at (10, 0.5, 0) in the scene and its path reads
      // "Bin/Heap", as the reports name it.
      heap = &Stack("Heap", {0, 0.5f, 0}, 40, &bin);
      bin.AddComponent<TrashBin>().itemStackHold = heap;

      SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      camera = &scene.CreateObject("Camera").AddComponent<SceneCamera>();
      SceneObject& rendererObject = scene.CreateObject("Markers", &canvas);
      rendererObject.AddComponent<UiNode>().SetSizeDelta({1080, 1920});
      renderer = &rendererObject.AddComponent<MarkerRenderer>();
      renderer->camera = camera;
      scene.CreateObject("Indicators").AddComponent<IndicatorRendererScript>().indicatorRenderer = renderer;
      SceneObject& markerTemplate = scene.CreateObject("Max", &templates);
      markerTemplate.AddComponent<UiNode>();
      SceneObject& markerObject = scene.CreateObject("OutputFull");
      // The same spot as the output stack below, straight ahead of the unturned camera, so the
      // marker's place is on screen unless a test turns the camera away.
      markerObject.Node().SetLocalPosition({0, 0, 10});
      marker = &markerObject.AddComponent<IndicatorUI>();
      marker->markerTemplate = &markerTemplate;
      output = &Stack("Output", {0, 0, 10}, 2);
      // The stack's link to its marker; ShowIndicator on the stack shows and hides the marker
      // through this setup.
      output->indicatorUI = &markerObject;
    }
    // Runs after the build scope has closed. The watch has thus had its first look, at 0.05 s,
    // before a test changes anything.
    Step();
  }

  // With no parent given, the stack goes to the top of the scene and the position is a scene
  // position; with one, it is relative to that parent.
  ItemStackHolder& Stack(const char* name, Vec3 at, std::int32_t size, SceneObject* parent = nullptr) {
    SceneObject& object = scene.CreateObject(name, parent);
    object.Node().SetLocalPosition(at);
    ItemStackHolder& stack = object.AddComponent<ItemStackHolder>();
    stack.maxStackSize = size;
    return stack;
  }
  SceneObject& Stone() {
    SceneObject* copy = pool->Get("Stone1");
    EXPECT_NE(copy, nullptr);
    copy->SetActive(true);
    return *copy;
  }
  // One frame of the scene, then the watch's look after it.
  void Step() {
    scene.Step(kFrame);
    time += kFrame;
    watch.AfterFrame(scene, time);
  }
  // The small margin absorbs the rounding of the summed frame times, which could otherwise add a
  // frame: 1.0 s is 20 steps of 0.05.
  void StepFor(double seconds) {
    for (double end = time + seconds - 1e-6; time < end;) Step();
  }
  // A running total since the shop was built, not the number since the last call.
  std::size_t Reports(const char* kind) const { return trace.OfKind(kind).size(); }
};

TEST(PlayWatchTest, NamesTheBinsOnceWhenItFirstLooksAtTheShop) {
  WatchedShop shop;
  // Twenty more looks after the constructor's; the parts must still have been named only once.
  shop.StepFor(1.0);
  const auto parts = shop.trace.OfKind("shop_parts");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].Text("bins"), "Bin/Heap");
  EXPECT_EQ(parts[0].Text("trolley_loads"), "");
}

TEST(PlayWatchTest, AStoneRestingUnderTheFloorIsReportedOnceWhereItRests) {
  WatchedShop shop;
  shop.pile->Node().SetLocalPosition({-9, -3, -5});
  shop.pile->AddItem(&shop.Stone().Node());
  shop.StepFor(1.0);
  const auto astray = shop.trace.OfKind("item_astray");
  ASSERT_EQ(astray.size(), 1u) << "once, however long it lies there";
  EXPECT_EQ(astray[0].Text("stack"), "Pile");
  EXPECT_NEAR(std::get<double>(*astray[0].Find("y")), -3.0, 0.01);

  // Back on the floor, then sunk again: a second time.
  shop.pile->Node().SetLocalPosition({-9, 0, -5});
  // Lying properly on the floor for a while ends the first fault, so sinking again below counts as
  // a new one.
  shop.StepFor(0.5);
  EXPECT_EQ(shop.Reports("item_astray"), 1u);
  shop.pile->Node().SetLocalPosition({-9, -0.2f, -5});
  shop.StepFor(0.5);
  EXPECT_EQ(shop.Reports("item_astray"), 2u);
}

// Where the pile stands, and whether a stone resting there must be reported.
struct PlaceCase {
  const char* name;
  Vec3 pile;
  bool astray;
};

class PlayWatchPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlayWatchPlaceTest, AnItemAtRestMustLieOnTheFloorInsideTheWalls) {
  WatchedShop shop;
  shop.pile->Node().SetLocalPosition(GetParam().pile);
  shop.pile->AddItem(&shop.Stone().Node());
  shop.StepFor(0.5);
  EXPECT_EQ(shop.Reports("item_astray"), GetParam().astray ? 1u : 0u);
}

// With the floor reaching from x = -12 to 12 and z = -8 to 8, the edge at -12 itself still counts
// as inside, while -12.2 and 8.2 are past the walls. Height matters only downwards in these cases:
// 1.5 above the floor is fine, 0.1 below is astray.
INSTANTIATE_TEST_SUITE_P(Places, PlayWatchPlaceTest,
                         testing::Values(PlaceCase{"OnTheFloor", {-9, 0, -5}, false},
                                         PlaceCase{"RaisedOnAShelf", {-9, 1.5f, -5}, false},
                                         PlaceCase{"AtTheWestEdge", {-12, 0, -5}, false},
                                         PlaceCase{"PastTheWestWall", {-12.2f, 0, -5}, true},
                                         PlaceCase{"PastTheStreetWall", {0, 0, 8.2f}, true},
                                         PlaceCase{"SunkAHandBelow", {-9, -0.1f, -5}, true}),
                         [](const testing::TestParamInfo<PlaceCase>& place) { return std::string(place.param.name); });

TEST(PlayWatchTest, AStoneFlyingUnderTheFloorIsNotResting) {
  WatchedShop shop;
  SceneObject& stone = shop.Stone();
  stone.Node().SetLocalPosition({0, -2, 0});
  auto* flight = stone.GetComponent<ItemCollectable>();
  // A long flight, so that the stone is still in the air and below the floor when the test looks.
  flight->SetTimeToLerp(5.0f);
  flight->LerpToStack({0, 5, 0});
  shop.StepFor(0.6);
  // These two checks make sure the zero below has the right cause: the stone really is flying and
  // really is under the floor, yet is not reported.
  ASSERT_TRUE(flight->lerping);
  ASSERT_LT(stone.Node().Position().y, 0.0f);
  EXPECT_EQ(shop.Reports("item_astray"), 0u);
}

TEST(PlayWatchTest, AnItemThatStaysInTheBinForTwoSecondsIsReported) {
  WatchedShop shop;
  shop.heap->AddItem(&shop.Stone().Node());
  SceneObject& taken = shop.Stone();
  shop.heap->AddItem(&taken.Node());
  shop.StepFor(1.0);
  // The inner volume takes one of them, as it should.
  taken.SetParent(nullptr);
  taken.SetActive(false);
  shop.StepFor(0.8);
  EXPECT_EQ(shop.Reports("bin_stuck"), 0u) << "1.8 s in the bin";
  // Brings the stay to 1.0 + 0.8 + 0.5 = 2.3 s, past the limit of two seconds.
  shop.StepFor(0.5);
  const auto stuck = shop.trace.OfKind("bin_stuck");
  ASSERT_EQ(stuck.size(), 1u);
  EXPECT_EQ(stuck[0].Text("bin"), "Bin/Heap");
  // Two more seconds in the bin must not bring a second report for the same stone.
  shop.StepFor(2.0);
  EXPECT_EQ(shop.Reports("bin_stuck"), 1u);
}

TEST(PlayWatchTest, AFullStackWhoseMarkerIsNotDrawnIsReportedAfterHalfASecond) {
  WatchedShop shop;
  shop.output->AddItem(&shop.Stone().Node());
  shop.StepFor(1.0);
  EXPECT_EQ(shop.Reports("marker_missing"), 0u) << "one of two: no marker is due";
  // The second stone fills the stack of two, and the half second starts here: nothing at 0.4 s,
  // one report by 0.8 s. Adding items does not show the marker by itself in this shop.
  shop.output->AddItem(&shop.Stone().Node());
  shop.StepFor(0.4);
  EXPECT_EQ(shop.Reports("marker_missing"), 0u);
  shop.StepFor(0.4);
  const auto missing = shop.trace.OfKind("marker_missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].Text("stack"), "Output");

  // Shown, as the game should: drawn over the stack, and nothing more is reported.
  shop.output->ShowIndicator(true, false);
  shop.StepFor(1.0);
  // The pointer may be null when nothing has been drawn, so it is checked before use. The marker
  // must really be active; the absence of a new report alone would not show that.
  const MarkerCanvas* drawn = shop.marker->CanvasFor(*shop.renderer);
  ASSERT_TRUE(drawn && drawn->marker);
  EXPECT_TRUE(drawn->marker->ActiveInScene());
  EXPECT_EQ(shop.Reports("marker_missing"), 1u);
  // Hidden again while the stack is still full: missing once more.
  shop.output->ShowIndicator(false, false);
  shop.StepFor(1.0);
  EXPECT_EQ(shop.Reports("marker_missing"), 2u);
}

TEST(PlayWatchTest, AMarkerWhosePlaceIsOffScreenIsNotMissing) {
  WatchedShop shop;
  // Half a turn about the upright axis puts the marker's place, at z = 10, behind the camera. The
  // stack then stays full for a whole second, twice the usual wait, without a report.
  shop.camera->Node().SetLocalEulerAngles({0, 180, 0});
  shop.output->AddItem(&shop.Stone().Node());
  shop.output->AddItem(&shop.Stone().Node());
  shop.StepFor(1.0);
  EXPECT_EQ(shop.Reports("marker_missing"), 0u);
}

// The press's marker hangs on its output stack but tells of its input pile; the output's pick-up
// hides it whenever it hands over a diamond, so it is judged only where the station refreshes it.
TEST(PlayWatchTest, ThePressesMarkerIsJudgedWhileThePlayerStandsAtItsStation) {
  WatchedShop shop;
  ItemStackHolder* intake = nullptr;
  SceneObject* player = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    // Holds two, so the two stones added later fill it, while the output stack stays empty. A
    // report can then come only from judging the marker by the input pile.
    intake = &shop.Stack("PressIntake", {-6, 0, -6}, 2);
    SceneObject& station = shop.scene.CreateObject("PressStation");
    station.Node().SetLocalPosition({-6, 0, -4});
    station.AddComponent<TriggerVolume>();
    auto& activities = station.AddComponent<MachineActivities>();
    activities.activity = ActivityType::DiamondMachine;
    activities.requiredItem = ItemType::Stone;
    activities.itemStackHold = intake;
    activities.outPutStack = shop.output;
    player = &shop.scene.CreateObject("Player");
    // The middle of the shop, about 7.2 m from the station at (-6, 0, -4).
    player->Node().SetLocalPosition({0, 0, 0});
    player->AddComponent<PlayerActivities>();
  }
  // A new scene for the watch: it looks the shop over afresh.
  PlayWatch watch(shop.trace);
  // Steps the scene without using the shop's own Step, so that only the new watch looks. Both
  // watches write to the same trace, and the shop's own one would mix its reports into the counts.
  const auto look = [&](double seconds) {
    for (double end = shop.time + seconds - 1e-6; shop.time < end;) {
      shop.scene.Step(kFrame);
      shop.time += kFrame;
      watch.AfterFrame(shop.scene, shop.time);
    }
  };
  intake->AddItem(&shop.Stone().Node());
  intake->AddItem(&shop.Stone().Node());
  shop.output->ShowIndicator(false, false);  // as the pick-up does
  look(1.0);
  EXPECT_EQ(shop.Reports("marker_missing"), 0u) << "the player is across the shop";
  // Puts the player right on the station, with the marker still hidden and the intake still full;
  // only now is a marker due.
  player->Node().SetLocalPosition({-6, 0, -4});
  look(1.0);
  const auto missing = shop.trace.OfKind("marker_missing");
  ASSERT_EQ(missing.size(), 1u);
  // The report names the stack the marker hangs on, not the intake whose fullness made it due.
  EXPECT_EQ(missing[0].Text("stack"), "Output");
}

}  // namespace
}  // namespace larkspin
