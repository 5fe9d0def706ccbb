#pragma once
// Starts programs with posix_spawnp and collects the ones that have ended, without waiting for
// any, so that none lingers as a zombie while the game runs.

#include <sys/types.h>

#include <vector>

#include "platform/services/process_spawner.h"

namespace larkspin {

class PosixSpawner : public ProcessSpawner {
 public:
  PosixSpawner() = default;
  PosixSpawner(const PosixSpawner&) = delete;
  PosixSpawner& operator=(const PosixSpawner&) = delete;
  ~PosixSpawner() override;

  bool Spawn(const std::vector<std::string>& argv) override;

 private:
  void CollectEnded();
  std::vector<pid_t> children_;
};

}  // namespace larkspin
