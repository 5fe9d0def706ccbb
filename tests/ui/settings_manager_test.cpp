/*
 * Drives the settings panel through its manager's operations, on a fixture that keeps preferences
 * in memory and records opened links. The switch tests generally store values first and open the
 * panel next, because opening sets the looks from what is stored; they then tap and compare the
 * stored integer, the visible look and the state of the sound or vibration manager. Sound and
 * Vibration share these checks through two constant descriptions built from member pointers. The
 * final test builds the panel from scene text and clicks real buttons, which covers the binding by
 * name that direct calls bypass.
 */
#include "ui/settings_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/game_components.h"
#include "progress/preference_keys.h"
#include "platform/ui/button.h"
#include "platform/core/captured_log.h"
#include "platform/scene_files/scene_loader.h"
#include "settings_panel.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;
using test::SettingsPanel;

// One switch of the panel: its key, its operation, its looks and the manager that obeys it.
struct Switch {
  // Must equal the preference key's own text: the double-tap test compares it with the keys that
  // the write listener reports.
  const char* name;
  keys::Key<std::int32_t> key;
  // Member pointers carry no object, so one constant serves each fresh panel; a test applies them
  // to that panel's manager.
  void (SettingsManager::*toggle)();
  SceneObject* SettingsManager::*on;
  SceneObject* SettingsManager::*off;
  // Asks the sound or vibration manager itself, so a toggle that stores a value without the
  // manager following it is noticed.
  bool (*enabled)(const SettingsPanel&);
};

// The lambda must stay free of captures, or it would not convert to the plain function pointer.
const Switch kSound{"Sound", keys::Sound, &SettingsManager::ToggleSound, &SettingsManager::soundOn,
                    &SettingsManager::soundOff, [](const SettingsPanel& p) { return p.sound->IsSoundEnabled(); }};
const Switch kVibration{"Vibration", keys::Vibration, &SettingsManager::ToggleVibration,
                        &SettingsManager::vibrationOn, &SettingsManager::vibrationOff,
                        [](const SettingsPanel& p) { return p.vibration->IsVibrationEnabled(); }};

// "On" or "Off" for a switch showing exactly one look; what it shows otherwise.
std::string Look(const SettingsPanel& p, const Switch& s) {
  // Both looks are dereferenced unchecked, so a test that sets a switch's looks to null must not
  // call this for that switch.
  const bool on = (p.manager->*s.on)->ActiveSelf();
  const bool off = (p.manager->*s.off)->ActiveSelf();
  if (on != off) return on ? "On" : "Off";
  return on ? "both looks" : "no look";
}

// The integer stored under the switch's key; none when absent or of another type.
std::optional<std::int32_t> StoredInt(const SettingsPanel& p, const Switch& s) {
  // Reads twice with different fallbacks. A stored 0 comes back as 0 both times, while an absent
  // key gives -100 and then -200, and the mismatch means none. Even a stored -100 would be
  // reported correctly, which a single read could not do.
  const std::int32_t a = p.preferences.GetInt(s.key.Name(), -100);
  const std::int32_t b = p.preferences.GetInt(s.key.Name(), -200);
  if (a != b) return std::nullopt;
  return a;
}

TEST(SettingsManagerTest, EachOpeningShowsTheSwitchesAsStoredAndOnlyOneMeansOn) {
  struct Case {
    std::optional<std::int32_t> sound;
    std::optional<std::int32_t> vibration;
    const char* soundLook;
    const char* vibrationLook;
  };
  // The row with nothing stored has to stay first: the panel and its preferences are shared by the
  // rows, so later ones find both keys present. The last row shows that 2 and -1 count as Off, so
  // the rule is equality with 1 and not merely nonzero.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "Off", "Off"},
      {1, 1, "On", "On"},
      {0, 1, "Off", "On"},
      {1, 0, "On", "Off"},
      {2, -1, "Off", "Off"},
  };
  SettingsPanel p;
  for (const Case& c : cases) {
    // Here -99 just labels an absent value in the failure message.
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound.value_or(-99) << ", Vibration "
                                    << c.vibration.value_or(-99));
    // An empty optional writes nothing; it does not erase what an earlier row stored.
    if (c.sound) keys::Write(p.preferences, keys::Sound, *c.sound);
    if (c.vibration) keys::Write(p.preferences, keys::Vibration, *c.vibration);
    p.Open();
    EXPECT_EQ(Look(p, kSound), c.soundLook);
    EXPECT_EQ(Look(p, kVibration), c.vibrationLook);
    p.Close();
  }
}

TEST(SettingsManagerTest, SwitchingOffThenOnStoresZeroThenOneAsIntegersAndTheManagersFollow) {
  for (const Switch& s : {kSound, kVibration}) {
    SCOPED_TRACE(s.name);
    SettingsPanel p;
    keys::Write(p.preferences, keys::Sound, 1);
    keys::Write(p.preferences, keys::Vibration, 1);
    p.Open();
    // The steps below assume a start at On; from Off each expected value would be reversed, so the
    // test stops here if that fails.
    ASSERT_EQ(Look(p, s), "On");

    (p.manager->*s.toggle)();
    // Comparing the optional with 0 also fails when it is empty, so an absent value does not pass
    // as zero.
    EXPECT_EQ(StoredInt(p, s), 0);
    EXPECT_EQ(Look(p, s), "Off");
    EXPECT_FALSE(s.enabled(p));

    (p.manager->*s.toggle)();
    EXPECT_EQ(StoredInt(p, s), 1);
    EXPECT_EQ(Look(p, s), "On");
    EXPECT_TRUE(s.enabled(p));

    // Reopening takes the look from the preferences again, which shows that the stored 1 is enough
    // to restore it.
    p.Close();
    p.Open();
    EXPECT_EQ(Look(p, s), "On");
  }
}

TEST(SettingsManagerTest, ADoubleTapFlipsTwiceAndStoresEachState) {
  for (const Switch& s : {kSound, kVibration}) {
    SCOPED_TRACE(s.name);
    SettingsPanel p;
    std::vector<std::pair<std::string, std::string>> writes;
    // Installed before the panel opens, so a write caused by opening would appear in the list and
    // break the exact comparison below.
    p.preferences.SetWriteListener(
        [&writes](std::string_view key, std::string_view value) { writes.emplace_back(key, value); });
    p.Open();  // absent: Off
    (p.manager->*s.toggle)();
    (p.manager->*s.toggle)();
    EXPECT_EQ(Look(p, s), "Off");
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, std::string>>{{s.name, "1"}, {s.name, "0"}}));
    // The listener receives values as text, so the integer type needs this separate check.
    EXPECT_EQ(StoredInt(p, s), 0);
  }
}

// While the panel is open something else stores On; the switch still shows Off, and a tap does
// what the player sees it would: switch on.
TEST(SettingsManagerTest, ATapGoesByTheLookNotByTheStoredValue) {
  SettingsPanel p;
  keys::Write(p.preferences, keys::Sound, 0);
  p.Open();
  keys::Write(p.preferences, keys::Sound, 1);
  p.manager->ToggleSound();
  // The store already held 1 before the tap. Flipping the stored value would have left 0; flipping
  // the Off look gives 1.
  EXPECT_EQ(StoredInt(p, kSound), 1);
  EXPECT_EQ(Look(p, kSound), "On");
}

TEST(SettingsManagerTest, TheVersionLineShowsVThenTheBuildsVersion) {
  SettingsPanel p;
  p.services.app.version = "1.4";
  p.Open();
  EXPECT_EQ(p.manager->versionNum->text, "v 1.4");
}

TEST(SettingsManagerTest, MissingLooksAndVersionLineSkipOnlyTheirOwnSteps) {
  SettingsPanel p;
  // Cleared before opening, so both the opening and the tap have to cope with the null references.
  p.manager->soundOn = nullptr;
  p.manager->soundOff = nullptr;
  p.manager->versionNum = nullptr;
  p.Open();
  p.manager->ToggleSound();  // no look shows On, so the tap switches on
  EXPECT_EQ(StoredInt(p, kSound), 1);
  p.manager->ToggleVibration();
  // Vibration still has its looks and starts Off, so reaching On shows that the gaps elsewhere did
  // not stop its own steps.
  EXPECT_EQ(Look(p, kVibration), "On");
}

TEST(SettingsManagerTest, HideSettingsClosesThePanel) {
  SettingsPanel p;
  p.Open();
  p.manager->HideSettings();
  EXPECT_FALSE(p.panel->ActiveSelf());
}

TEST(SettingsManagerTest, RateUsOpensTheStorePageOfTheApplicationItRunsAs) {
  SettingsPanel p;
  p.Open();
  p.manager->OnClickRateUs();
  // Changed between two clicks on the same open panel: the second address must follow it, so the
  // identifier is read at each click.
  p.services.app.identifier = "io.larkspin.game.beta";
  p.manager->OnClickRateUs();
  EXPECT_EQ(p.links.opened, (std::vector<std::string>{"appstore://details?id=io.larkspin.game",
                                                      "appstore://details?id=io.larkspin.game.beta"}));
}

TEST(SettingsManagerTest, ThePrivacyPolicyIsTheSettingOrOurOwnAddress) {
  SettingsPanel p;
  p.Open();
  p.manager->OnClickPrivacyPolicy();
  p.settings.privacyPolicyUrl = "https://example.org/larkspin/privacy.html";
  p.manager->OnClickPrivacyPolicy();
  // The fixture's settings object still holds the custom address, but the manager can no longer
  // reach it and falls back to the built-in one.
  p.services.settings = nullptr;
  p.manager->OnClickPrivacyPolicy();
  EXPECT_EQ(p.links.opened,
            (std::vector<std::string>{"https://larkspin.io/privacy", "https://example.org/larkspin/privacy.html",
                                      "https://larkspin.io/privacy"}));
}

TEST(SettingsManagerTest, APrivacyAddressOfAnyOtherSchemeIsRefused) {
  // The last entry does start with https and is refused all the same, so the check has to look
  // beyond the scheme.
  const char* addresses[] = {"http://larkspin.io/privacy", "file:///etc/passwd", "javascript:alert(1)",
                             "market://details?id=io.larkspin.game", "larkspin.io/privacy", "",
                             "https://larkspin.io/privacy; rm -rf ~"};
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    SettingsPanel p;
    p.settings.privacyPolicyUrl = address;
    p.Open();
    test::CapturedLog log;
    p.manager->OnClickPrivacyPolicy();
    EXPECT_TRUE(p.links.opened.empty());
    EXPECT_NE(log.Text().find(std::string("warning: link '") + address + "' not opened"), std::string::npos)
        << log.Text();
  }
}

TEST(SettingsManagerTest, WithoutALinkOpenerTheButtonsOpenNothing) {
  SettingsPanel p;
  // Just the pointer is cleared; the recorder itself stays alive, so its list can still be read at
  // the end.
  p.services.links = nullptr;
  p.Open();
  p.manager->OnClickRateUs();
  p.manager->OnClickPrivacyPolicy();
  EXPECT_TRUE(p.links.opened.empty());
}

// A button of the panel bound by name to one of the manager's operations.
std::string ButtonCalling(const char* name, const char* operation) {
  // Doubled braces come out as single ones in the result. The text begins with a comma, so it can
  // only follow another child in the list.
  return fmt::format(R"(, {{"name": "{}", "components": [{{"type": "Button", "onClick": [
                          {{"target": "Settings:SettingsManager", "call": "{}"}}]}}]}})",
                     name, operation);
}

TEST(SettingsManagerSceneFileTest, ThePanelsButtonsCallItsOperationsByName) {
  // Has to come before loading, because the scene text refers to component types by name.
  RegisterGameComponents();
  test::PanelServices services;
  Scene scene(1, &services.services);
  const std::string text = R"({"objects": [
    {"name": "Settings", "active": false, "components": [{"type": "SettingsManager",
        "soundOn": "Settings/SoundOn", "soundOff": "Settings/SoundOff",
        "vibrationOn": "Settings/VibrationOn", "vibrationOff": "Settings/VibrationOff",
        "versionNum": "Settings/Version"}],
     "children": [
       {"name": "SoundOn"}, {"name": "SoundOff"}, {"name": "VibrationOn"}, {"name": "VibrationOff"},
       {"name": "Version", "components": [{"type": "TextLabel"}]})" +
                           ButtonCalling("Sound", "ToggleSound") + ButtonCalling("Vibration", "ToggleVibration") +
                           ButtonCalling("Rate", "OnClickRateUs") + ButtonCalling("Privacy", "OnClickPrivacyPolicy") +
                           ButtonCalling("Close", "HideSettings") + "]}]}";
  const SceneLoadResult loaded = LoadSceneText(scene, text, "shop.json", ".");
  // Stops on a failed load, since the next line dereferences the object it looks up.
  ASSERT_TRUE(loaded.ok) << loaded.error;
  SceneObject& panel = *scene.Find("Settings");
  panel.SetActive(true);
  // The button name must match a child that has a Button, as neither lookup is checked for null.
  auto click = [&panel](const char* button) { EXPECT_TRUE(panel.FindChild(button)->GetComponent<Button>()->Click()); };

  EXPECT_EQ(panel.FindChild("Version")->GetComponent<TextLabel>()->text, std::string("v ") + LARKSPIN_VERSION);
  click("Sound");
  click("Vibration");
  EXPECT_TRUE(panel.FindChild("SoundOn")->ActiveSelf());
  EXPECT_TRUE(panel.FindChild("VibrationOn")->ActiveSelf());
  // Neither key was stored beforehand, so both switches began Off and one click each stores 1.
  EXPECT_EQ(services.preferences.GetInt("Sound"), 1);
  EXPECT_EQ(services.preferences.GetInt("Vibration"), 1);
  click("Rate");
  click("Privacy");
  EXPECT_EQ(services.links.opened,
            (std::vector<std::string>{"appstore://details?id=io.larkspin.game", "https://larkspin.io/privacy"}));
  // Comes last because it deactivates the object that holds all the buttons.
  click("Close");
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace larkspin
