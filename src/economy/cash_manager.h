#pragma once
// The player's balance: one integer in the preferences under "TotalCash", read anew by every
// operation, so nothing here can drift from what is stored. A new game starts with 75.
//
// Collected notes add to it and notes paid into unlock spots take from it; whoever changes it
// refreshes the HUD text (PlayerCash) right after. `onCashUpdate` tells listeners the balance
// after each AddCash and each ConsumeCash that took something. The balance saturates at the
// largest 32-bit value instead of wrapping.
//
// Each write of the balance is told to the scene's event listener ("cash": old, new and the
// cause), just before it is stored, so that a listener on the store can tell a write that no
// cause claims.

#include <cstdint>

#include "economy/cash_cause.h"
#include "economy/cash_update_event.h"
#include "progress/preference_keys.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class Preferences;

class CashManager : public Component {
 public:
  static constexpr preference_keys::Key<std::int32_t> hashKeyCash = preference_keys::TotalCash;
  static constexpr std::int32_t kFirstBalance = 75;

  static CashManager* Instance;
  static CashUpdateEvent onCashUpdate;

  // Set by the scene file.
  std::int32_t cashUpBySecond = 500;
  std::int32_t cashUpByClick = 100;

  // Runtime.
  std::int32_t currentCash = 0;  // a copy of the balance; read by nothing

  ~CashManager() override;
  static void Describe(FieldTable<CashManager>& table);
  // A payment over a second, and the next one started before it ends.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnCreate() override;

  // 0 while nothing is stored.
  std::int32_t GetTotalCash() const;
  // Only a positive amount changes the balance; listeners hear the balance either way. Without
  // a cause the call comes from a binding in the scene.
  void AddCash(std::int32_t cashValue) { AddCash(cashValue, CashCause::SceneAddCash); }
  void AddCash(std::int32_t cashValue, CashCause cause);
  // Too little balance: nothing happens and nobody hears of it.
  void ConsumeCash(std::int32_t price) { ConsumeCash(price, CashCause::SceneConsumeCash); }
  void ConsumeCash(std::int32_t price, CashCause cause);
  bool CanConsumeCash(std::int32_t price) const { return GetTotalCash() >= price; }
  void AddCashOnClick() { AddCash(cashUpByClick, CashCause::Click); }
  void SetCashOverTime() { AddCash(cashUpBySecond, CashCause::OverTime); }
  // Endless: `cashUpBySecond` every second.
  Sequence GiveCashOverSecond();

 private:
  void StartGiveCashOverSecond();
  Preferences& Store() const;
  void WriteBalance(std::int32_t before, std::int32_t after, CashCause cause);
};

}  // namespace larkspin
