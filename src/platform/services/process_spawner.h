#pragma once
// Starts a program from an argument vector, never through a shell: the first element is the
// program, looked up on the PATH, and every element reaches it exactly as it is.

#include <string>
#include <vector>

namespace larkspin {

class ProcessSpawner {
 public:
  virtual ~ProcessSpawner() = default;
  // True when the program started; the caller does not wait for it.
  virtual bool Spawn(const std::vector<std::string>& argv) = 0;
};

}  // namespace larkspin
