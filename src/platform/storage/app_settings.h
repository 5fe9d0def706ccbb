#pragma once
// Settings of the build that must not be written into scenes or code: the analytics and social
// keys, and the privacy-policy address. They come from `config.json` in the config directory
// ($XDG_CONFIG_HOME/larkspin/, else ~/.config/larkspin/), then from the environment, which wins:
//
//   { "gaGameKey": "...", "gaSecretKey": "...", "fbAppId": "...", "privacyPolicyUrl": "https://..." }
//   LARKSPIN_GA_GAME_KEY, LARKSPIN_GA_SECRET_KEY, LARKSPIN_FB_APP_ID, LARKSPIN_PRIVACY_URL
//
// A file that does not parse or holds a value of the wrong type gives one warning naming the
// file, the position or key, and the game runs with the defaults. The secret key is never logged,
// printed, traced or written anywhere; nothing here ever mentions its value.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace larkspin {

struct AppSettings {
  static constexpr std::string_view kDefaultPrivacyPolicyUrl = "https://larkspin.io/privacy";

  std::string gaGameKey;
  std::string gaSecretKey;
  std::string fbAppId;
  std::string privacyPolicyUrl{kDefaultPrivacyPolicyUrl};
};

struct AppSettingsLoad {
  AppSettings settings;
  std::string warning;  // empty when the file was absent or good
};

// `environment` answers a variable's value, or none (a null pointer) when unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

AppSettingsLoad LoadAppSettings(const std::filesystem::path& configFile, const EnvironmentLookup& environment);
std::filesystem::path DefaultConfigFile(const EnvironmentLookup& environment);

}  // namespace larkspin
