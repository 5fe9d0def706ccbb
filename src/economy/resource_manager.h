#pragma once
// A second money display on the HUD, apart from the balance: an in-memory counter with its own
// text in the "N0" format, a career bar that fills with the cash added since it was last reset,
// and a private pool of coins for a coin-burst effect. The shop's logic never changes it after
// start-up; buttons and events bound in the scene do. Nothing here is saved.
//
// `CareerLimit`, the career cash that fills the bar, must be above 0: a scene file that sets it
// to 0 or less does not load.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/locale_number_format.h"
#include "economy/positive_int.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_event.h"

namespace larkspin {

template <class T>
class FieldTable;
class BarImage;
class TextLabel;

class ResourceManager : public Component {
 public:
  static constexpr float kCareerResetFill = 0.98f;

  static ResourceManager* _instance;

  // Set by the scene file.
  std::int32_t startingCash = 0;
  std::int32_t CareerLevel = 0;  // never advanced
  TextLabel* cashText = nullptr;
  BarImage* CareerUIImage = nullptr;
  SceneObject* coinTemplate = nullptr;
  std::int32_t initialPool = 0;
  std::string NumberFormat = "N0";
  SceneEvent OnResourceAdded;
  PositiveInt CareerLimit{100};

  // Set by scene files but read by nothing: kept so the files load as written.
  std::int32_t CashCollected = 0;
  Vec3 outPuscale{3.0f};
  TextLabel* CareerLevelText = nullptr;  // nothing writes to it either
  SceneObject* coinimage = nullptr;
  SceneObject* infoPanel = nullptr;

  // Runtime.
  float CurretimageValue = 0.0f;  // the last fill computed for the bar
  std::vector<SceneObject*> coinStack;
  // Key names meant for career progress; nothing is stored under them.
  static constexpr std::string_view CurrentCareerPP = "CurrentCareerPP";
  static constexpr std::string_view CurrentCoinCollected = "CurrentCoinCollected";
  static constexpr std::string_view CareerLevelCashPP = "CareerLevelCash";

  ~ResourceManager() override;
  static void Describe(FieldTable<ResourceManager>& table);
  // One burst of coins per payment shown; a burst ends at once when no coin is free, so there
  // are no more of them at once than coins, and one just starting.
  std::size_t SequencesAtOnce() const override;

  void OnCreate() override;
  void OnStart() override;

  void AddCash(std::int32_t amount);
  // No lower bound: the counter may go below 0.
  void ChargeCash(std::int32_t amount);
  bool HasRequiredCash(std::int32_t amount) const { return startingCash >= amount; }
  void CareerLevelCheck(std::int32_t cash);
  void CareerLevelUpdate() {}
  // Fills the pool with `initialPool` coins; `amount` is ignored.
  void SpawnCoins(std::int32_t amount);
  // The first coin not active in the scene, grown to (5, 5, 5); none when every coin is out.
  SceneObject* GetAvailableCoinFromPool();
  // `count` coins jump out around `targetTransform`; `earnings` is ignored.
  void StartCoinEffect(SceneNode& targetTransform, std::int32_t count, std::int32_t earnings);

 private:
  void UpdateText(std::int32_t newValue);
  Sequence ShowCoinEffect(SceneNode* targetTransform, std::int32_t count);

  std::int32_t CareerLevelCash = 0;
  LocaleNumberFormat format_;
};

}  // namespace larkspin
