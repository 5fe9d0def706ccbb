#pragma once
// The player's balance: one integer in the preferences under "TotalCash", read anew by every
// operation, so nothing here can drift from what is stored. A new game starts with 75.
//
// Collected notes add to it and notes paid into unlock spots take from it; whoever changes it
// refreshes the HUD text (PlayerCash) right after. `onCashUpdate` tells listeners the balance
// after each AddCash and each ConsumeCash that took something. The balance saturates at the
// largest 32-bit value instead of wrapping.

#include <cstdint>

#include "economy/cash_update_event.h"
#include "economy/preference_keys.h"
#include "platform/component.h"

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

  std::int32_t currentCash = 0;  // a copy of the balance; read by nothing
  std::int32_t cashUpBySecond = 500;
  std::int32_t cashUpByClick = 100;

  ~CashManager() override;
  static void Describe(FieldTable<CashManager>& table);

  void OnCreate() override;

  // 0 while nothing is stored.
  std::int32_t GetTotalCash() const;
  // Only a positive amount changes the balance; listeners hear the balance either way.
  void AddCash(std::int32_t cashValue);
  // Too little balance: nothing happens and nobody hears of it.
  void ConsumeCash(std::int32_t price);
  bool CanConsumeCash(std::int32_t price) const { return GetTotalCash() >= price; }
  void AddCashOnClick() { AddCash(cashUpByClick); }
  void SetCashOverTime() { AddCash(cashUpBySecond); }
  // Endless: `cashUpBySecond` every second.
  Sequence GiveCashOverSecond();

 private:
  void StartGiveCashOverSecond();
  Preferences& Store() const;
};

}  // namespace larkspin
