#pragma once
// A scene small enough to read at a glance, with what an input script can touch: a stick, a
// button that adds 9 to the balance, and the bank that keeps it (75 to start).

namespace larkspin {

inline constexpr const char* kTinyShop = R"({
  "objects": [
    { "name": "Bank", "components": [{ "type": "CashManager", "cashUpByClick": 9 }] },
    { "name": "HUD", "components": [{ "type": "Canvas" }], "children": [
      { "name": "Stick", "components": [{ "type": "UiNode" }, { "type": "OnScreenJoystick" }] },
      { "name": "Bonus", "components": [{ "type": "UiNode" },
        { "type": "Button", "onClick": [{ "target": "Bank:CashManager", "call": "AddCashOnClick" }] }] } ] }
  ]
})";

}  // namespace larkspin
