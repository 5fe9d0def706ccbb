#pragma once
// The tiny shop with a player to walk: the stick, the bonus button and the bank of the tiny
// shop, the player at the origin, a pad 4 m east behind a short wall, and a pen walled in on all
// sides 8 m north.

namespace larkspin {

inline constexpr const char* kWalkShop = R"({
  "objects": [
    { "name": "Bank", "components": [{ "type": "CashManager", "cashUpByClick": 9 }] },
    { "name": "HUD", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Stick", "components": [{ "type": "UiNode" }, { "type": "OnScreenJoystick" }] },
      { "name": "Bonus", "components": [{ "type": "UiNode" },
        { "type": "Button", "onClick": [{ "target": "Bank:CashManager", "call": "AddCashOnClick" }] }] } ] },
    { "name": "Player", "tag": "Player", "components": [
      { "type": "TriggerVolume", "shape": "Box", "size": [0.8, 1.8, 0.8], "center": [0, 0.9, 0] },
      { "type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] },
      { "type": "PlayerMovement", "shouldMove": true, "moveSpeed": 5, "rotateSpeed": 15,
        "joystick": "HUD/Stick" } ] },
    { "name": "Wall", "position": [2, 0, 0],
      "components": [{ "type": "SolidBox", "size": [0.5, 2, 3], "center": [0, 1, 0] }] },
    { "name": "Pad", "position": [4, 0, 0],
      "components": [{ "type": "TriggerVolume", "shape": "Box", "size": [1.2, 2, 1.2], "center": [0, 1, 0] }] },
    { "name": "Pen", "position": [0, 0, 8], "children": [
      { "name": "Inside", "components": [{ "type": "TriggerVolume", "size": [0.5, 2, 0.5] }] },
      { "name": "North", "position": [0, 0, 2],
        "components": [{ "type": "SolidBox", "size": [4.5, 2, 0.5], "center": [0, 1, 0] }] },
      { "name": "South", "position": [0, 0, -2],
        "components": [{ "type": "SolidBox", "size": [4.5, 2, 0.5], "center": [0, 1, 0] }] },
      { "name": "East", "position": [2, 0, 0],
        "components": [{ "type": "SolidBox", "size": [0.5, 2, 4.5], "center": [0, 1, 0] }] },
      { "name": "West", "position": [-2, 0, 0],
        "components": [{ "type": "SolidBox", "size": [0.5, 2, 4.5], "center": [0, 1, 0] }] } ] }
  ]
})";

}  // namespace larkspin
