// The production components as a scene file names them.
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "feedback/lean_animation_script.h"
#include "feedback/recorded_services.h"
#include "items/item_stack_holder.h"
#include "platform/sequences/character_animator.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/text_label.h"
#include "platform/sequences/two_point_clip.h"
#include "production/converter.h"
#include "production/converter_phase2.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"
#include "production/mover.h"
#include "production/trash_bin.h"
#include "production/trolley_controller.h"

namespace larkspin {
namespace {

// Loads one JSON scene that wires the production components together by name, then checks that the
// names and values in it reach the C++ fields. The fixture parses the text into a new scene for
// each test, and the tests look objects up by path and compare pointers and numbers with what the
// text says. The first test reads the scene just as loading leaves it; the second steps it until
// pooled stones have travelled by trolley to a stack. The expected values repeat those in the
// text, so the two must be changed together.
constexpr const char* kWorkshop = R"({
  "prefabs": [{ "name": "Stone1", "tag": "Stone", "components": [
    { "type": "TriggerVolume" }, { "type": "ItemCollectable", "Item": "Stone" },
    { "type": "ItemMover", "duration": 4, "speed": 1.5 } ] }],
  "objects": [
    { "name": "Pool", "components": [{ "type": "NamedPool", "templates": [{ "prefab": "@Stone1", "copies": 3 }] }] },
    { "name": "Press", "components": [
      { "type": "TriggerVolume" },
      { "type": "Converter", "machineActivity": "Station", "leanAnimation": ["Press/Ram", "Press/Cutter"],
        "itemText": "Counter", "jewelType": "Ring", "target": "Out", "target2": "Out",
        "target3": "Out", "laserPos": "Out" } ],
      "children": [
        { "name": "Ram", "components": [{ "type": "LeanAnimationScript" }] },
        { "name": "Cutter", "components": [{ "type": "LeanAnimationScript" }] } ] },
    { "name": "Out" },
    { "name": "Counter", "components": [{ "type": "TextLabel" }] },
    { "name": "Pile", "position": [0, 0, 3], "components": [{ "type": "ItemStackHolder", "maxStackSize": 6 }] },
    { "name": "Output", "components": [{ "type": "ItemStackHolder", "maxStackSize": 4 }] },
    { "name": "Heap", "components": [{ "type": "ItemStackHolder", "maxStackSize": 6 }] },
    { "name": "Station", "components": [
      { "type": "TriggerVolume" },
      { "type": "MachineActivities", "diamondMachinePress": "Press", "lerpOffset": [0, 0.5, 0],
        "lerpCurve": [[0, 0], [0.5, 1], [1, 0]], "activity": "DiamondMachine", "isStoreTable": false,
        "requiredItem": "Stone", "itemStackHold": "Pile", "outPutStack": "Output" } ] },
    { "name": "Catcher", "components": [
      { "type": "TriggerVolume" }, { "type": "ConverterPhase2", "itemStackHold": "Output", "machineActivity": "Station" } ] },
    { "name": "Feeder", "components": [
      { "type": "TriggerVolume" }, { "type": "Mover", "target": "Out", "duration": 3, "speed": 2, "delay": 0.25 } ] },
    { "name": "Bin", "components": [
      { "type": "TriggerVolume" }, { "type": "TrashBin", "itemStackHold": "Heap", "waitInItem": 0.4 } ] },
    { "name": "BinInside", "components": [{ "type": "TriggerVolume" }, { "type": "TrashTrigger" }] },
    { "name": "Trolley", "components": [
      { "type": "TriggerVolume" },
      { "type": "CharacterAnimator", "boolParameters": ["TrolleyIn"] },
      { "type": "TwoPointClip", "parameter": "TrolleyIn", "outPosition": [0, 0, -8], "inPosition": [0, 0, 8],
        "duration": 0.5 },
      { "type": "TrolleyController", "trolleyStackHolderScript": "Trolley/Load", "unloadStackHolderScript": "Heap",
        "trolleyLimit": 2, "trolleyWaitForNextTurn": 3, "unloadItemWait": 0.25 } ],
      "children": [{ "name": "Load", "components": [{ "type": "ItemStackHolder", "maxStackSize": 2 }] }] },
    { "name": "Unloading", "position": [0, 0, 8], "components": [{ "type": "TriggerVolume" }, { "type": "PerformActivity" }] }
  ]
})";

// GoogleTest builds a new fixture for each test, so frames stepped in one test leave the scene of
// the other untouched.
class ProductionSceneFileTest : public testing::Test {
 protected:
  ProductionSceneFileTest() {
    // Must come before the load: the text names components by type, and the pool copies its
    // templates by their registered fields.
    RegisterGameComponents();
    const SceneLoadResult result = LoadSceneText(scene, kWorkshop, "workshop.json", ".");
    // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded here with the
    // loader's message and the test body still runs.
    EXPECT_TRUE(result.ok) << result.error;
  }
  // The path must lead to an object that carries a T, because the result is dereferenced without a
  // check. Children are reached with a slash, as in "Press/Cutter".
  template <class T>
  T& Get(std::string_view path) const {
    return *scene.Find(path)->GetComponent<T>();
  }

  // Declared before the scene, which keeps a pointer into it: members are built in this order and
  // destroyed in reverse.
  test::RecordedServices recorded;
  Scene scene{1, &recorded.services};
};

// No frame is stepped here, so everything checked was set by the load alone.
TEST_F(ProductionSceneFileTest, EveryDesignerFieldIsSetByItsName) {
  const auto& station = Get<MachineActivities>("Station");
  EXPECT_EQ(station.diamondMachinePress, scene.Find("Press"));
  EXPECT_EQ(station.lerpOffset, Vec3(0, 0.5f, 0));
  // The middle key sits exactly at 0.5 with value 1, so the result does not depend on how the
  // curve runs between keys.
  EXPECT_FLOAT_EQ(station.lerpCurve.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(station.activity, ActivityType::DiamondMachine);
  EXPECT_FALSE(station.isStoreTable);
  EXPECT_EQ(station.requiredItem, ItemType::Stone);
  // The text gives only an object's name; a field of component type receives the matching
  // component on that object, whereas diamondMachinePress above receives the object itself.
  EXPECT_EQ(station.itemStackHold, &Get<ItemStackHolder>("Pile"));
  EXPECT_EQ(station.outPutStack, &Get<ItemStackHolder>("Output"));

  const auto& press = Get<Converter>("Press");
  // The press stands before the station in the text, so a reference may name an object that
  // appears later.
  EXPECT_EQ(press.machineActivity, &station);
  // Fatal, because the next line indexes the second element. The list keeps the order of the text:
  // Ram, then Cutter.
  ASSERT_EQ(press.leanAnimation.size(), 2u);
  EXPECT_EQ(press.leanAnimation[1], &Get<LeanAnimationScript>("Press/Cutter"));
  EXPECT_EQ(press.itemText, &Get<TextLabel>("Counter"));
  EXPECT_EQ(press.jewelType, ItemType::Ring);
  // The 4 is maxStackSize of Output, reached through the station's outPutStack; the input Pile has
  // room for 6.
  EXPECT_EQ(Get<TextLabel>("Counter").text, "0/4");  // against the room of the station's output
  EXPECT_EQ(press.target, scene.Find("Out"));
  EXPECT_EQ(press.laserPos, scene.Find("Out"));

  const auto& catcher = Get<ConverterPhase2>("Catcher");
  EXPECT_EQ(catcher.itemStackHold, &Get<ItemStackHolder>("Output"));
  EXPECT_EQ(catcher.machineActivity, &station);

  const auto& feeder = Get<Mover>("Feeder");
  EXPECT_EQ(feeder.target, scene.Find("Out"));
  EXPECT_FLOAT_EQ(feeder.duration, 3.0f);
  EXPECT_FLOAT_EQ(feeder.speed, 2.0f);
  EXPECT_FLOAT_EQ(feeder.delay, 0.25f);

  const auto& bin = Get<TrashBin>("Bin");
  EXPECT_EQ(bin.itemStackHold, &Get<ItemStackHolder>("Heap"));
  EXPECT_FLOAT_EQ(bin.waitInItem, 0.4f);

  const auto& trolley = Get<TrolleyController>("Trolley");
  EXPECT_EQ(trolley.trolleyStackHolderScript, &Get<ItemStackHolder>("Trolley/Load"));
  EXPECT_EQ(trolley.unloadStackHolderScript, &Get<ItemStackHolder>("Heap"));
  EXPECT_EQ(trolley.trolleyLimit, 2);
  EXPECT_FLOAT_EQ(trolley.trolleyWaitForNextTurn, 3.0f);
  EXPECT_FLOAT_EQ(trolley.unloadItemWait, 0.25f);

  const auto& ride = Get<TwoPointClip>("Trolley");
  EXPECT_EQ(ride.animator, &Get<CharacterAnimator>("Trolley"));  // found on its own object
  EXPECT_EQ(ride.parameter, "TrolleyIn");
  // The same point as the Unloading object, so the ride in ends at that object's volume.
  EXPECT_EQ(ride.inPosition, Vec3(0, 0, 8));
  EXPECT_FLOAT_EQ(ride.duration, 0.5f);
}

// Runs the loaded scene without any further setup, so pool, clip, trolley and unloading volume
// must work together from the text alone.
TEST_F(ProductionSceneFileTest, TheTrolleyOfTheFileBringsItsStonesToTheHeap) {
  // 150 frames of 0.02 s make 3 s of scene time.
  for (int frame = 0; frame < 150; ++frame) scene.Step(0.02f);
  // Two is the trolleyLimit and also the room of the Load stack. The pool's 3 copies and the
  // Heap's room for 6 would both allow more.
  EXPECT_EQ(Get<ItemStackHolder>("Heap").GetTotalCollectedItems(), 2);
  // Stacked items are children of the stack's node, so the first child is a delivered stone. Its 4
  // and 1.5 are written only on the Stone1 prefab, which shows that the pool's copies keep the
  // prefab's field values.
  const ItemMover& stone = *Get<ItemStackHolder>("Heap").Node().Child(0).Object().GetComponent<ItemMover>();
  EXPECT_FLOAT_EQ(stone.duration, 4.0f);
  EXPECT_FLOAT_EQ(stone.speed, 1.5f);
}

}  // namespace
}  // namespace larkspin
