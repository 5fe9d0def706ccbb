/*
 * Starts other programs with fork and execve, in two ways. The blocking call connects the child's
 * output to two pipes, reads both until they close, then collects the exit status. The class
 * leaves its child running with output sent to /dev/null and keeps only the process id, which its
 * methods use to poll for the end or force it. In both ways the child gets the same argument
 * layout and merged environment, and failed system calls in the parent become exceptions carrying
 * the errno text.
 */
#include "app/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace larkspin {

namespace {

[[noreturn]] void Throw(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// An inherited entry whose name is overridden is dropped, so the name does not appear twice. With
// HOME=/a inherited and HOME overridden to /b, the child sees only HOME=/b.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable(*entry);
    if (!overrides.count(variable.substr(0, variable.find('=')))) merged.push_back(variable);
  }
  for (const auto& [name, value] : overrides) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers lead into the given strings, which must stay alive and unchanged until execve has
// used them.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes together, so a child that fills one while we wait on the other cannot stall.
void Drain(int outFd, int errFd, ChildRun& run) {
  std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
  std::array<std::string*, 2> sinks{&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      Throw("poll");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // Any event counts, not just POLLIN: a closed pipe may report only POLLHUP, and the read
      // below must still see its end. poll itself skips negative descriptors.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer;
      const ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      }
    }
  }
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment) {
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envStrings = MergedEnvironment(environment);
  // Built before fork: the child may only make async-signal-safe calls.
  std::vector<char*> argv = NullTerminated(argvStrings);
  std::vector<char*> envp = NullTerminated(envStrings);

  int outPipe[2];
  int errPipe[2];
  // O_CLOEXEC closes the original pipe ends at execve; the copies made by dup2 lack the flag and
  // stay open.
  if (pipe2(outPipe, O_CLOEXEC) != 0) Throw("pipe");
  if (pipe2(errPipe, O_CLOEXEC) != 0) Throw("pipe");

  const pid_t child = fork();
  if (child < 0) Throw("fork");
  if (child == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    execve(program.c_str(), argv.data(), envp.data());
    constexpr char kExecFailed[] = "execve failed\n";
    (void)!write(STDERR_FILENO, kExecFailed, sizeof kExecFailed - 1);
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // and flush a second time.
    _exit(127);
  }
  // The parent must drop its write ends, or the pipes never reach end of file and Drain never
  // returns.
  close(outPipe[1]);
  close(errPipe[1]);

  ChildRun run;
  // Draining comes before waitpid, because a child blocked on a full pipe would never exit.
  Drain(outPipe[0], errPipe[0], run);
  int waitStatus = 0;
  while (waitpid(child, &waitStatus, 0) < 0) {
    if (errno != EINTR) Throw("waitpid");
  }
  // An exit with 3 gives 3; death by SIGKILL, signal 9, gives 137.
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return run;
}

RunningChild::RunningChild(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
  std::vector<std::string> argvStrings{program};
  argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envStrings = MergedEnvironment(environment);
  std::vector<char*> argv = NullTerminated(argvStrings);
  std::vector<char*> envp = NullTerminated(envStrings);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) Throw("open /dev/null");
  pid_ = fork();
  if (pid_ < 0) Throw("fork");
  if (pid_ == 0) {
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(devNull);
}

bool RunningChild::HasExited() {
  if (pid_ < 0) return true;
  int ignored = 0;
  pid_t reaped = 0;
  do {
    reaped = waitpid(pid_, &ignored, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped == 0) return false;
  // Once reaped, the id may be reused by the system, so it is forgotten before Kill or the
  // destructor could signal it.
  pid_ = -1;
  return true;
}

void RunningChild::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int ignored = 0;
  // Waiting after the signal reaps the child, so on return it has really ended and can write no
  // more.
  while (waitpid(pid_, &ignored, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace larkspin
