#pragma once
// The working part of a machine: the stone press (`jewelType` Diamond) and the ring and crown
// machines. An item handed over at the machine's station arrives tagged "StoneUpdate"; when it
// enters the converter's volume the converter sends it back to the pool and, through stages
// timed by the machine's moving parts, fetches exactly one product from the pool per item. The
// product rides the conveyor to the catcher (or, for a crown, waits at the output point until
// the catcher can take it); the converter never stacks anything itself.
//
// The press runs one sequence per stone, so stones overlap: the next may come in once the
// previous one has reached its cutter and reopened the station's gate. Ring and crown machines
// count the diamonds they have consumed (`itemInMachine`) and make one product per counted
// diamond in a loop that runs while they are enabled; the count survives disabling. The counter
// reads "n/limit", the limit being the room of the station's output stack, which bounds what the
// station lets in ("n/5" for a machine without a station).
//
// Decoys and effects are for show and go back to the pool within the stage that fetched them.
// A name the pool cannot supply skips its stage; a missing product is taken off the station's
// count at once, so the station's gate is never left waiting for a product that will not come.

#include <string_view>
#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class LeanAnimationScript;
class MachineActivities;
class TextLabel;

class Converter : public Component {
 public:
  // Set by the scene file.
  MachineActivities* machineActivity = nullptr;  // may be empty: then no gate is reopened
  // The moving parts. The press presses with parts 0 to n-2 and cuts with part 2; the crown
  // machine moves them all; the ring machine none.
  std::vector<LeanAnimationScript*> leanAnimation;
  TextLabel* itemText = nullptr;
  ItemType jewelType = ItemType::Stone;  // Stone: the converter reacts to nothing
  SceneObject* target = nullptr;         // the output point; every fetched item hangs under it
  SceneObject* target2 = nullptr;        // the press's cutter point
  SceneObject* target3 = nullptr;        // the press's finishing point
  SceneObject* laserPos = nullptr;

  static void Describe(FieldTable<Converter>& table);
  // Its loop, and per item inside the machine its conversion and the effects it shows.
  std::size_t SequencesAtOnce() const override;

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(TriggerVolume& other) override;

 private:
  Sequence ConvertToDiamond(SceneObject* stone);
  Sequence DiamondToJewel(SceneObject* diamond);
  Sequence ConvertToRing();
  Sequence CrownMachineActivity();
  Sequence FakeEffect(float startDelay, std::string_view effectName, SceneObject* node, bool isLaser);
  SceneObject* GetItemFromPool(std::string_view poolItemName, Vec3 position, Vec3 localEulerAngles);
  // A product the pool could not supply will never land: take it off the station's count.
  void ProductMissing();
  void UpdateText();

  LeanAnimationScript* Part(std::size_t index) const;
  // Parts [first, end) out to their targets, or back home.
  void MoveParts(std::size_t first, std::size_t end, bool out);
  // The waits after a stroke out and after a stroke back; 0 for a part that is not there.
  float OutDelay(std::size_t index) const;
  float BackDelay(std::size_t index) const;
  float MoveTime(std::size_t index) const;

  std::int32_t itemInMachine = 0;
};

}  // namespace larkspin
