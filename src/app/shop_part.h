#pragma once
// Which objects the shop works with, for the window that frames them: the one door from the
// front ends to the game's machines, tables, pads, piles and bin.

namespace larkspin {

class Component;
class SceneObject;

// What an object is to the framing. `Work`: a machine, a table, a pad of any kind (the trolley's
// unloading pad among them; the trolley itself rides in and out through the wall) or a pile.
// `Aside`: the bin, which takes what the player no longer wants; no loop needs it, so a view
// may leave it out while it shows the loop whole.
enum class ShopPartRole { None, Work, Aside };

struct ShopPart {
  ShopPartRole role = ShopPartRole::None;
  // The component that makes the object a part; the part is open while it is live.
  const Component* component = nullptr;
};

// What `object` is, whether it is open yet or not.
ShopPart ShopPartOf(const SceneObject& object);
// True for an object that holds a stack of items, which come and go.
bool HoldsAStack(const SceneObject& object);

}  // namespace larkspin
