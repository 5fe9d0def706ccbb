#pragma once
// One background scene load as the component that asked for it sees it.

#include <cstdint>

namespace larkspin {

class SceneManager;

class SceneLoad {
 public:
  SceneLoad() = default;

  // False for the empty load that answers a refused request.
  bool IsValid() const { return manager_ != nullptr; }
  // The load has ended: its scene has taken the place of the current one, or it failed. An
  // empty load counts as ended.
  bool IsDone() const;

 private:
  friend class SceneManager;
  SceneLoad(const SceneManager& manager, std::uint64_t number) : manager_(&manager), number_(number) {}

  const SceneManager* manager_ = nullptr;
  std::uint64_t number_ = 0;
};

}  // namespace larkspin
