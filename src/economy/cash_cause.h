#pragma once
// What changed the balance, as the "cash" event names it.

#include <string_view>

namespace larkspin {

enum class CashCause {
  Start,             // the 75 a new game starts with
  NoteCollected,     // a note taken from a money stack up to the counter
  CashLerp,          // a note sent up by a CashLerpTrigger
  SpotPaid,          // a note falling from the counter onto an unlock spot
  Click,             // AddCashOnClick, bound to a button
  OverTime,          // SetCashOverTime, alone or every second from GiveCashOverSecond
  SceneAddCash,      // AddCash called by a binding in the scene
  SceneConsumeCash,  // ConsumeCash called by a binding in the scene
};

constexpr std::string_view CashCauseName(CashCause cause) {
  switch (cause) {
    case CashCause::Start: return "start";
    case CashCause::NoteCollected: return "note_collected";
    case CashCause::CashLerp: return "cash_lerp";
    case CashCause::SpotPaid: return "spot_paid";
    case CashCause::Click: return "click";
    case CashCause::OverTime: return "over_time";
    case CashCause::SceneAddCash: return "scene_add_cash";
    case CashCause::SceneConsumeCash: return "scene_consume_cash";
  }
  return "unknown";
}

}  // namespace larkspin
