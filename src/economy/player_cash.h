#pragma once
// The HUD's balance text: the stored balance in plain digits, no separators. It is refreshed by
// whoever changes the balance, right after the change, and once before the first frame.

#include <cstdint>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;

class PlayerCash : public Component {
 public:
  static PlayerCash* instance;

  // Set by the scene file.
  TextLabel* cashText = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  std::int32_t cash = 0;

  ~PlayerCash() override;
  static void Describe(FieldTable<PlayerCash>& table);

  void OnCreate() override;
  void OnStart() override { UpdateCash(); }

  void UpdateCash();
};

}  // namespace larkspin
