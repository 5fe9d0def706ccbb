/*
 * Starts child programs and keeps their process ids until they are collected. Collection happens
 * only at the next Spawn or at destruction, and children still running then are left to run.
 */
#include "platform/services/posix_spawner.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace larkspin {

PosixSpawner::~PosixSpawner() { CollectEnded(); }

bool PosixSpawner::Spawn(const std::vector<std::string>& argv) {
  CollectEnded();
  if (argv.empty()) return false;
  std::vector<char*> arguments;
  // These pointers borrow from argv, which outlives the spawn call.
  arguments.reserve(argv.size() + 1);
  // posix_spawnp takes char* const[] for historical reasons and does not write through it.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0].c_str(), nullptr, nullptr, arguments.data(), environ);
  if (error != 0) {
    spdlog::warn("cannot start '{}': {}", argv[0], std::strerror(error));
    return false;
  }
  children_.push_back(child);
  return true;
}

void PosixSpawner::CollectEnded() {
  // With WNOHANG, waitpid returns 0 while the child runs; its pid (collected) or -1 (error) drops
  // the entry.
  std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace larkspin
