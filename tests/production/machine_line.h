#pragma once
// A whole machine for the converter tests: its loading station at the origin, the converter's
// volume at (0, 0, 10), the output point `target` at (3, 0, 10) facing +x with the press's cutter
// and finishing points further along, the catcher and the marked output stack. A press feeds
// stones from its pile at (0, 0, 5) into the converter's node; a ring or crown machine's intake
// lies inside the converter's volume. Products ride +x to the catcher at (10, 0, 10); a crown
// does not ride, so the crown machine's catcher stands around the output point.

#include <string>
#include <vector>

#include "feedback/lean_animation_script.h"
#include "platform/ui/text_label.h"
#include "production/converter.h"
#include "production/converter_phase2.h"
#include "production/machine_activities.h"
#include "production_shop.h"

namespace larkspin::test {

// How far a moving part strokes out from home.
inline const Vec3 kStroke{0.0f, -1.0f, 0.0f};

struct MachineLine {
  MachineActivities* station = nullptr;
  Converter* converter = nullptr;
  ItemStackHolder* input = nullptr;
  ItemStackHolder* output = nullptr;
  SceneObject* zone = nullptr;
  SceneObject* target = nullptr;
  TextLabel* label = nullptr;
  std::vector<LeanAnimationScript*> parts;
};

// `jewel` is what the machine makes: Diamond (the press, three parts), Ring (no parts) or Crown
// (one part). Without `withStation` the converter stands alone.
inline MachineLine AddMachineLine(ProductionShop& shop, ItemType jewel, bool withStation = true, int inputRoom = 5,
                                  int outputRoom = 5) {
  Scene& scene = shop.scene;
  const bool press = jewel == ItemType::Diamond;
  MachineLine line;
  Scene::BuildScope build(scene);

  SceneObject& machine = AddZone(scene, "Machine", {0, 0, 10}, 2.0f);
  line.target = &scene.CreateObject("Target");
  line.target->Node().SetLocalPosition({3, 0, 10});
  line.target->Node().SetLocalEulerAngles({0, 90, 0});
  SceneObject& cutter = scene.CreateObject("Cutter");
  cutter.Node().SetLocalPosition({5, 0, 10});
  SceneObject& finish = scene.CreateObject("Finish");
  finish.Node().SetLocalPosition({7, 0, 10});
  SceneObject& laser = scene.CreateObject("Laser point");
  laser.Node().SetLocalPosition({7, 2, 10});
  line.output = &AddStack(scene, "Output", {10, 0, 14}, outputRoom, true);

  line.converter = &machine.AddComponent<Converter>();
  line.converter->jewelType = jewel;
  line.converter->target = line.target;
  line.converter->target2 = &cutter;
  line.converter->target3 = &finish;
  line.converter->laserPos = &laser;
  const int partCount = press ? 3 : jewel == ItemType::Crown ? 1 : 0;
  for (int i = 0; i < partCount; ++i) {
    SceneObject& part = scene.CreateObject("Part " + std::to_string(i), &machine);
    part.Node().SetLocalPosition({static_cast<float>(i), 2, 0});
    auto& script = part.AddComponent<LeanAnimationScript>();
    script.targetPos = part.Node().LocalPosition() + kStroke;
    line.parts.push_back(&script);
  }
  line.converter->leanAnimation = line.parts;
  if (!press) {
    line.label = &scene.CreateObject("Counter").AddComponent<TextLabel>();
    line.converter->itemText = line.label;
  }

  SceneObject& catcher = AddZone(scene, "Catcher", jewel == ItemType::Crown ? Vec3(3, 0, 10) : Vec3(10, 0, 10), 1.0f);
  auto& phase2 = catcher.AddComponent<ConverterPhase2>();
  phase2.itemStackHold = line.output;

  if (!withStation) return line;
  line.zone = &AddZone(scene, "Station", {0, 0, 0}, 2.0f);
  line.input = &AddStack(scene, "Input", press ? Vec3(0, 0, 5) : Vec3(0, 0, 10), inputRoom);
  line.station = &line.zone->AddComponent<MachineActivities>();
  line.station->activity = press ? ActivityType::DiamondMachine
                                 : jewel == ItemType::Ring ? ActivityType::RingMachine : ActivityType::CrownMachine;
  line.station->requiredItem = press ? ItemType::Stone : ItemType::Diamond;
  line.station->itemStackHold = line.input;
  line.station->outPutStack = line.output;
  if (press) line.station->diamondMachinePress = &machine;
  line.converter->machineActivity = line.station;
  phase2.machineActivity = line.station;
  return line;
}

}  // namespace larkspin::test
