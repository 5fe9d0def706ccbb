#pragma once
// Running a program as a child process, straight from an argument vector (no shell), with its
// output captured.

#include <map>
#include <string>
#include <vector>

namespace larkspin {

struct ChildRun {
  // The exit status, or 128 plus the signal that ended the child, as shells report it.
  int status = -1;
  std::string out;
  std::string err;
};

// `arguments` follow the program's path, which is also its argv[0]. The child inherits this
// process's environment with `environment` laid over it.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment = {});

// A child that runs on while the test watches its files, its output thrown away. Kill ends it
// with SIGKILL, so nothing it has not written by then is written.
class RunningChild {
 public:
  RunningChild(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {});
  ~RunningChild() { Kill(); }
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

  void Kill();
  // Whether the child has ended by itself; a child that has is reaped.
  bool HasExited();

 private:
  int pid_ = -1;
};

}  // namespace larkspin
