/*
 * Copies the CashManager balance into a text label whenever UpdateCash is called, and makes the
 * newest component reachable through a static pointer.
 */
#include "economy/player_cash.h"

#include <charconv>

#include "economy/cash_manager.h"
#include "platform/scene_files/component_registry.h"
#include "platform/ui/text_label.h"

namespace larkspin {

PlayerCash* PlayerCash::instance = nullptr;

PlayerCash::~PlayerCash() {
  // OnCreate lets a later component take over the pointer, so destroying the older one must leave
  // it alone.
  if (instance == this) instance = nullptr;
}

void PlayerCash::Describe(FieldTable<PlayerCash>& table) {
  table.Field("cash", &PlayerCash::cash)
      .Field("cashText", &PlayerCash::cashText)
      .Operation("UpdateCash", &PlayerCash::UpdateCash);
}

void PlayerCash::OnCreate() { instance = this; }

void PlayerCash::UpdateCash() {
  if (!cashText || !CashManager::Instance) return;
  char digits[12];  // "-2147483648"
  const auto end = std::to_chars(digits, digits + sizeof digits, CashManager::Instance->GetTotalCash());
  cashText->SetText({digits, static_cast<std::size_t>(end.ptr - digits)});
}

}  // namespace larkspin
