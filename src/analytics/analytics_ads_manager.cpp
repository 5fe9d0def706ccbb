/*
 * Keeps one manager alive across scene loads, starts the outside services, and copies keys into
 * their settings records when asked. OnCreate claims `instance` and loads the keys, so it has to
 * run before PopulateAll can find them. Starting and populating both look the services up through
 * Analytics() and do nothing when the scene has none. The social service answers later, through
 * InitCallback and OnHideGame.
 */
#include "analytics/analytics_ads_manager.h"

#include "analytics/scene_analytics.h"
#include "platform/storage/app_settings.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

AnalyticsAdsManager* AnalyticsAdsManager::instance = nullptr;

AnalyticsAdsManager::~AnalyticsAdsManager() {
  // A rejected duplicate is destroyed too, and must not clear the pointer to the manager that
  // stays.
  if (instance == this) instance = nullptr;
}

void AnalyticsAdsManager::Describe(FieldTable<AnalyticsAdsManager>& table) {
  // The keys are left out on purpose: they come from the build's settings.
  table.Field("PlatformType", &AnalyticsAdsManager::PlatformType)
      .Field("SubscribeIRLDImressions", &AnalyticsAdsManager::SubscribeIRLDImressions)
      .Field("GameAnalyticsIntegrated", &AnalyticsAdsManager::GameAnalyticsIntegrated)
      .Field("FacebookIntegrated", &AnalyticsAdsManager::FacebookIntegrated)
      .Field("GameAnalyticsManager", &AnalyticsAdsManager::GameAnalyticsManager)
      .Operation("InitializeGameAnalytics", &AnalyticsAdsManager::InitializeGameAnalytics)
      .Operation("PopulateAll", &AnalyticsAdsManager::PopulateAll);
}

void AnalyticsAdsManager::OnCreate() {
  if (instance) {
    GetScene().Destroy(Object());
    return;
  }
  instance = this;
  GetScene().SurviveSceneLoads(Object());
  // Without settings the keys stay empty, and CheckNullValues then refuses any service that is
  // switched on.
  if (const AppSettings* settings = GetScene().GetServices().settings) {
    GAGameKey = settings->gaGameKey;
    GASecretKey = settings->gaSecretKey;
    FBKey = settings->fbAppId;
  }
}

void AnalyticsAdsManager::OnStart() {
  if (isInitialized) return;
  if (GameAnalyticsIntegrated) InitializeGameAnalytics();
  // Whatever FacebookIntegrated says: that switch is only about the settings record.
  InitializeFacebook();
  isInitialized = true;
}

AnalyticsServices* AnalyticsAdsManager::Analytics() const { return AnalyticsOf(GetScene().GetServices()); }

void AnalyticsAdsManager::InitializeFacebook() {
  AnalyticsServices* services = Analytics();
  if (!services) return;
  services->Social().ActivateOrInitialize([this] { InitCallback(); },
                                          [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void AnalyticsAdsManager::InitializeGameAnalytics() {
  AnalyticsServices* services = Analytics();
  // The switch is tested again here because a scene binding can call this without going through
  // OnStart.
  if (services && GameAnalyticsIntegrated) services->GameAnalytics().Initialize();
}

// Keys of a switched-off service don't count: with both switches off the result is true even if
// every key is empty.
bool AnalyticsAdsManager::CheckNullValues() const {
  if (GameAnalyticsIntegrated && (GAGameKey.empty() || GASecretKey.empty())) return false;
  return !(FacebookIntegrated && FBKey.empty());
}

void AnalyticsAdsManager::PopulateAll() {
  // All or nothing: with both services on, an empty FBKey also keeps the GameAnalytics record from
  // being filled.
  if (!CheckNullValues()) return;
  PopulateGameAnalytics();
  PopulateFacebookAnalytics();
}

void AnalyticsAdsManager::PopulateGameAnalytics() {
  AnalyticsServices* services = Analytics();
  if (!services || !GameAnalyticsIntegrated) return;
  GameAnalyticsSettings& settings = services->GameAnalytics().Settings();
  // Clearing first makes the platform added below slot 0, the slot the setters write. Without it,
  // a second call would add slot 1 and leave it without keys. Any other platform value leaves the
  // record empty.
  settings.ClearPlatforms();
  if (PlatformType != Platform::Android && PlatformType != Platform::iOS) return;
  settings.AddPlatform(PlatformType);
  settings.SetGameKey(0, GAGameKey);
  settings.SetSecretKey(0, GASecretKey);
  settings.SetBuild(0, GetScene().GetServices().app.version);
}

void AnalyticsAdsManager::PopulateFacebookAnalytics() {
  AnalyticsServices* services = Analytics();
  if (!services || !FacebookIntegrated) return;
  SocialSettings& settings = services->Social().Settings();
  settings.SetAppLabel(0, kAppLabel);
  settings.SetAppId(0, FBKey);
}

void AnalyticsAdsManager::InitCallback() {
  AnalyticsServices* services = Analytics();
  // The callback also runs after a failed attempt, so success has to be asked for.
  if (services && services->Social().IsInitialized()) services->Social().ActivateApp();
}

void AnalyticsAdsManager::OnHideGame(bool isGameShown) { GetScene().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace larkspin
