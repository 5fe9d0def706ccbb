// Feeds arbitrary scene files, with the prefab files they name, to the scene loader with every
// game component registered. A load either builds the scene or fails with a message naming one
// of the input's files; it never crashes, hangs, leaks or reads the disk. A scene that loads
// also plays its first second, where the components first act on their designer values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_components.h"
#include "file_bundle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"

namespace {

constexpr const char* kSceneName = "fuzz.json";
constexpr int kFramesPlayed = 10;
constexpr float kFrameTime = 0.1f;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "scene loader fault: %s\n", what.c_str());
  std::abort();
}

bool NamesAFile(const std::string& error, const std::vector<std::string>& files) {
  for (const std::string& file : files)
    if (error.starts_with(file + ": ")) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  larkspin::RegisterGameComponents();
  // Warnings about the scene's values would drown the fuzzer's own output.
  larkspin::SetLoggingEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const larkspin::FileBundle bundle =
      larkspin::SplitFileBundle(std::string_view(reinterpret_cast<const char*>(data), size));
  // Paths are compared as the loader builds them: the scene's (empty) directory joined with the
  // path written in the scene.
  std::vector<std::string> filesRead{kSceneName};
  const larkspin::PrefabFileReader readPrefab =
      [&](const std::filesystem::path& path) -> std::optional<std::string> {
    for (const auto& [name, text] : bundle.files) {
      if (std::filesystem::path(name).lexically_normal() == path.lexically_normal()) {
        filesRead.push_back(path.string());
        return std::string(text);
      }
    }
    return std::nullopt;
  };

  larkspin::Scene scene;
  const larkspin::SceneLoadResult result =
      larkspin::LoadSceneText(scene, bundle.main, kSceneName, std::filesystem::path(), readPrefab);
  if (result.ok && !result.error.empty()) Fault("a load that worked reports an error: " + result.error);
  if (!result.ok && !NamesAFile(result.error, filesRead))
    Fault("the error does not start with the name of a file: '" + result.error + "'");
  if (result.ok)
    for (int frame = 0; frame < kFramesPlayed; ++frame) scene.Step(kFrameTime);
  return 0;
}
