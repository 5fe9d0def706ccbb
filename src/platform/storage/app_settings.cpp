#include "platform/storage/app_settings.h"

#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/scene_files/json_document.h"
#include "platform/scene_files/regular_file.h"

namespace larkspin {

namespace {

// A settings file is a few hundred bytes.
constexpr std::uintmax_t kMaxSettingsBytes = 64u << 10;

struct Entry {
  const char* key;
  const char* variable;
  std::string AppSettings::*field;
};

constexpr Entry kEntries[] = {
    {"gaGameKey", "LARKSPIN_GA_GAME_KEY", &AppSettings::gaGameKey},
    {"gaSecretKey", "LARKSPIN_GA_SECRET_KEY", &AppSettings::gaSecretKey},
    {"fbAppId", "LARKSPIN_FB_APP_ID", &AppSettings::fbAppId},
    {"privacyPolicyUrl", "LARKSPIN_PRIVACY_URL", &AppSettings::privacyPolicyUrl},
};

// Reads the file into `settings`; answers a warning, or nothing. On any fault the file's values
// are dropped as a whole, so that a half-read file never mixes with the defaults.
std::string ReadFile(const std::filesystem::path& file, AppSettings& settings) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::variant<std::string, std::string> text = ReadRegularFile(file, kMaxSettingsBytes);
  if (const auto* error = std::get_if<1>(&text)) {
    return fmt::format("{}: cannot be read: {}; using the default settings", file.string(), *error);
  }
  std::variant<nlohmann::json, JsonDocumentError> parsed = ParseJsonDocument(std::get<0>(text));
  // The text itself is never quoted: it may hold the secret.
  if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
    if (error->line == 0) {
      return fmt::format("{}: nested deeper than {} levels; using the default settings", file.string(), kMaxJsonDepth);
    }
    return fmt::format("{}: does not parse at line {}, column {}; using the default settings", file.string(),
                       error->line, error->column);
  }
  const nlohmann::json& document = std::get<nlohmann::json>(parsed);
  if (!document.is_object())
    return fmt::format("{}: expected an object of settings; using the default settings", file.string());
  AppSettings read = settings;
  for (const auto& [key, value] : document.items()) {
    const Entry* entry = nullptr;
    for (const Entry& candidate : kEntries)
      if (key == candidate.key) entry = &candidate;
    if (!entry)
      return fmt::format("{}: unknown key '{}' (expected gaGameKey, gaSecretKey, fbAppId, privacyPolicyUrl); "
                         "using the default settings",
                         file.string(), key);
    // The value itself is never quoted: it may be the secret.
    if (!value.is_string())
      return fmt::format("{}: key '{}' must be a string; using the default settings", file.string(), key);
    read.*(entry->field) = value.get<std::string>();
  }
  settings = std::move(read);
  return {};
}

}  // namespace

AppSettingsLoad LoadAppSettings(const std::filesystem::path& configFile, const EnvironmentLookup& environment) {
  AppSettingsLoad load;
  load.warning = ReadFile(configFile, load.settings);
  for (const Entry& entry : kEntries)
    if (const char* value = environment(entry.variable)) load.settings.*(entry.field) = value;
  return load;
}

std::filesystem::path DefaultConfigFile(const EnvironmentLookup& environment) {
  const char* xdg = environment("XDG_CONFIG_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "larkspin" / "config.json";
  const char* home = environment("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "larkspin" / "config.json";
}

}  // namespace larkspin
