/*
 * Keeps the balance in the preferences and changes it along one path: read the stored value, work
 * out the new one with saturation, report and store it in WriteBalance, then call the listeners.
 * Listeners therefore run after the store has been written. The HUD text is not touched here, so
 * callers refresh it themselves.
 */
#include "economy/cash_manager.h"

#include "economy/saturating_sum.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

namespace keys = preference_keys;

CashManager* CashManager::Instance = nullptr;
CashUpdateEvent CashManager::onCashUpdate;

CashManager::~CashManager() {
  // If another manager has taken Instance over in the meantime, destroying this one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

void CashManager::Describe(FieldTable<CashManager>& table) {
  table.Field("cashUpBySecond", &CashManager::cashUpBySecond)
      .Field("cashUpByClick", &CashManager::cashUpByClick)
      // For buttons and events: no code of the shop calls these.
      .Operation("AddCash", &CashManager::AddCash)
      .Operation("ConsumeCash", &CashManager::ConsumeCash)
      .Operation("AddCashOnClick", &CashManager::AddCashOnClick)
      .Operation("SetCashOverTime", &CashManager::SetCashOverTime)
      .Operation("GiveCashOverSecond", &CashManager::StartGiveCashOverSecond);
}

Preferences& CashManager::Store() const { return *GetScene().GetServices().preferences; }

void CashManager::OnCreate() {
  // Tests whether the key exists, not its value, so a player who has spent everything down to 0 is
  // not given the 75 again.
  if (!keys::Has(Store(), hashKeyCash)) AddCash(kFirstBalance, CashCause::Start);
  Instance = this;
  currentCash = GetTotalCash();
}

std::int32_t CashManager::GetTotalCash() const { return keys::Read(Store(), hashKeyCash); }

void CashManager::WriteBalance(std::int32_t before, std::int32_t after, CashCause cause) {
  if (EventReporter* events = GetScene().GetServices().events)
    events->Report("cash", {{"old", before}, {"new", after}, {"cause", CashCauseName(cause)}});
  keys::Write(Store(), hashKeyCash, after);
}

void CashManager::AddCash(std::int32_t cashValue, CashCause cause) {
  std::int32_t balance = GetTotalCash();
  if (cashValue > 0) {
    const std::int32_t before = balance;
    balance = SaturatingSum(balance, cashValue);
    WriteBalance(before, balance, cause);
    currentCash = balance;
  }
  if (onCashUpdate) onCashUpdate(balance);
}

void CashManager::ConsumeCash(std::int32_t price, CashCause cause) {
  const std::int32_t balance = GetTotalCash();
  // A price equal to the balance goes through: 75 less 75 leaves 0, while 76 stops here. The price
  // is widened to 64 bits before it is negated, because the negative of the lowest 32-bit value
  // does not fit in 32.
  if (balance < price) return;
  // A negative price adds, and could otherwise pass the largest value.
  const std::int32_t rest = SaturatingSum(balance, -static_cast<std::int64_t>(price));
  WriteBalance(balance, rest, cause);
  if (onCashUpdate) onCashUpdate(rest);
}

Sequence CashManager::GiveCashOverSecond() {
  for (;;) {
    // The wait comes first, so at 500 per second the first 500 arrives one second after the start.
    co_await Wait(1.0f);
    SetCashOverTime();
  }
}

void CashManager::StartGiveCashOverSecond() { StartSequence("GiveCashOverSecond", GiveCashOverSecond()); }

}  // namespace larkspin
