// The windowed game in a virtual X display with Mesa's software renderer: it starts, the bot
// plays twenty game seconds, the window is written as PNG, and the picture is looked at.
// Runs only under the "display" label: it needs xvfb-run and takes a while.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/child_process.h"
#include "app/headless_options.h"
#include "app/inline_work.h"
#include "catalog/game_components.h"
#include "progress/preference_keys.h"
#include "platform/ui/canvas.h"
#include "platform/storage/open_preferences.h"
#include "platform/core/scene_manager.h"
#include "platform/services/services.h"
#include "platform/ui/ui_node.h"
#include "platform/storage/scratch_files.h"
#include "ui/build_list_order.h"

namespace larkspin {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

  // Rows from the top, as the file stores them.
  const std::uint8_t* At(int x, int y) const {
    return pixels.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 3;
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
  return picture;
}

// Where the shop lays out its cash counter in a window of the test's size, in picture rows
// from the top: from the scene file itself, so that moving the counter keeps the test honest.
UiRect CashCounterRect() {
  RegisterGameComponents();
  OwnedServices services;
  InlineWork work;
  SceneManager manager({DefaultBuildList().at(kGameScene)}, services.Get(), 1, &work);
  EXPECT_TRUE(manager.LoadScene(0).ok);
  Scene& scene = *manager.Current();
  scene.Find("HUD")->GetComponent<Canvas>()->SetScreenSize({kWidth, kHeight});
  const UiRect rect = scene.Find("HUD/GamePlay/Cash")->GetComponent<UiNode>()->ScreenRect();
  return {rect.x, static_cast<float>(kHeight) - rect.y - rect.height, rect.width, rect.height};
}

// A player back after the tutorial: no camera glides hide the HUD while the bot plays.
void SaveFinishedTutorial(const std::filesystem::path& prefs) {
  std::unique_ptr<Preferences> store = OpenPreferencesOrMemory(prefs).store;
  preference_keys::Write(*store, preference_keys::gameTutorial, 1000);
  preference_keys::Write(*store, preference_keys::FirstTime, 1);
}

TEST(DisplayTest, AFewSecondsOfPlayShowTheShopInColourWithTheCashCounter) {
  ScratchDirectory directory;
  const std::filesystem::path shot = directory.path() / "shop.png";
  const std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  const std::string home = directory.path().string();
  SaveFinishedTutorial(prefs);
  const ChildRun run = RunChild(
      LARKSPIN_XVFB_RUN,
      {"-a", "-s", "-screen 0 540x960x24", LARKSPIN_BINARY, "--autoplay", "--screenshot",
       shot.string(), "--at", "20", "--prefs", prefs.string()},
      {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"HOME", home}, {"XDG_DATA_HOME", home}});
  ASSERT_EQ(run.status, 0) << run.err;

  const Picture picture = Load(shot);
  ASSERT_NE(picture.pixels, nullptr) << shot << ": " << stbi_failure_reason();
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  // The 3D view, below the HUD's top row: floor, machines, people and goods, not one flat fill.
  // Colours are counted in steps of 16 per channel, and only where they cover some area.
  std::map<int, int> areas;
  for (int y = kHeight / 5; y < kHeight * 4 / 5; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      ++areas[(p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16)];
    }
  }
  int coloursWithArea = 0;
  for (const auto& [colour, pixels] : areas) coloursWithArea += pixels >= 200 ? 1 : 0;
  EXPECT_GE(coloursWithArea, 12) << "the 3D view looks flat";

  // The cash counter's digits are drawn in white over whatever lies behind.
  const UiRect cash = CashCounterRect();
  int whitePixels = 0;
  for (int y = static_cast<int>(cash.y); y < static_cast<int>(cash.y + cash.height); ++y) {
    for (int x = static_cast<int>(cash.x); x < static_cast<int>(cash.x + cash.width); ++x) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
      const std::uint8_t* p = picture.At(x, y);
      whitePixels += p[0] > 225 && p[1] > 225 && p[2] > 225 ? 1 : 0;
    }
  }
  EXPECT_GE(whitePixels, 40) << "no digits where the cash counter is";
}

}  // namespace
}  // namespace larkspin
