#pragma once
// Starts the analytics and social services once per run and fills in their settings records for
// a build. It survives scene loads; a copy brought by a later scene removes itself.
//
// The keys are settings of the build (AppSettings), read when the manager is created; a scene
// can neither carry nor see them, and the secret key is never logged or written anywhere.

#include <string>

#include "analytics/platform.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class AnalyticsServices;

class AnalyticsAdsManager : public Component {
 public:
  static constexpr const char* kAppLabel = "Larkspin";

  static AnalyticsAdsManager* instance;

  // Set by the scene file.
  Platform PlatformType = Platform::Android;
  bool GameAnalyticsIntegrated = false;
  bool FacebookIntegrated = false;

  // Set by scene files but read by nothing: kept so the files load as written.
  bool SubscribeIRLDImressions = false;
  SceneObject* GameAnalyticsManager = nullptr;

  // Runtime.
  std::string GAGameKey;
  std::string GASecretKey;
  std::string FBKey;

  ~AnalyticsAdsManager() override;
  static void Describe(FieldTable<AnalyticsAdsManager>& table);

  void OnCreate() override;
  void OnStart() override;

  void InitializeFacebook();
  // For scene bindings: the start-up calls GameAnalytics itself.
  void InitializeGameAnalytics();
  // False when a service in use lacks one of its keys.
  bool CheckNullValues() const;
  // Prepares the services' settings for a build, when every key they need is there.
  void PopulateAll();
  void PopulateGameAnalytics();
  void PopulateFacebookAnalytics();
  void InitCallback();
  // The game pauses while the social service covers it.
  void OnHideGame(bool isGameShown);

 private:
  AnalyticsServices* Analytics() const;

  bool isInitialized = false;
};

}  // namespace larkspin
