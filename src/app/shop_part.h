#pragma once
// Which objects the shop works with, for the window that frames them: the one door from the
// front ends to the game's machines, tables, pads, piles, bin and trolley.

namespace larkspin {

class SceneObject;

// True for a live machine, table, pad of any kind, pile, the bin or the trolley.
bool IsShopPart(const SceneObject& object);
// True for an object that holds a stack of items, which come and go.
bool HoldsAStack(const SceneObject& object);

}  // namespace larkspin
