#include "runtime/Spawn.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/RuntimeError.h"

namespace lukora::files {
namespace {

// What the two children report through the pipe. Each report is written in
// one piece, far below PIPE_BUF, so reports never interleave.
struct Report {
  enum Kind : int32_t { Started = 1, ForkFailed = 2, ExecFailed = 3 };
  int32_t kind;
  int32_t value;  // the program's pid, or errno
};

class Pipe {
public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  bool Ok() const { return fds_[0] >= 0; }
  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fds_[2];
};

// Only async-signal-safe calls from here to the exec: the caller may have
// other threads.
void Send(int fd, Report::Kind kind, int32_t value) {
  const Report report{kind, value};
  [[maybe_unused]] const ssize_t written = write(fd, &report, sizeof report);
}

[[noreturn]] void RunProgram(const char* path, char* const* argv, int reportFd) {
  // A clean start: default signal handling, nothing blocked, no terminal of
  // ours, and none of our descriptors but the report pipe (closed by exec).
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaults{};
  defaults.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; ++s) sigaction(s, &defaults, nullptr);
  setsid();
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(path, argv);
  Send(reportFd, Report::ExecFailed, errno);
  _exit(127);
}

[[noreturn]] void RunIntermediate(const char* path, char* const* argv, int reportFd) {
  const pid_t program = fork();
  if (program == 0) RunProgram(path, argv, reportFd);
  if (program < 0)
    Send(reportFd, Report::ForkFailed, errno);
  else
    Send(reportFd, Report::Started, program);
  _exit(0);
}

[[noreturn]] void Raise(const char* function, const std::string& path, const std::string& why) {
  throw RuntimeError(ErrorKind::FileError, std::string(function) + ": \"" + path + "\": " + why);
}

}  // namespace

pid_t SpawnDetached(const std::string& path, const std::vector<std::string>& arguments, const char* function) {
  std::vector<std::string> strings;
  strings.reserve(arguments.size() + 1);
  strings.push_back(path);
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  Pipe pipe;
  if (!pipe.Ok()) Raise(function, path, std::string("pipe: ") + std::strerror(errno));

  // Two forks: the intermediate child exits at once and is reaped here, so
  // the program is adopted by init and leaves no zombie behind.
  const pid_t intermediate = fork();
  if (intermediate < 0) Raise(function, path, std::string("fork: ") + std::strerror(errno));
  if (intermediate == 0) {
    close(pipe.ReadEnd());
    RunIntermediate(path.c_str(), argv.data(), pipe.WriteEnd());
  }
  pipe.CloseWrite();
  while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
  }

  // The pipe reaches its end when the program has executed (the descriptor
  // closes on exec) or has given up.
  pid_t started = 0;
  int execError = 0;
  int forkError = 0;
  Report report{};
  while (true) {
    const ssize_t n = read(pipe.ReadEnd(), &report, sizeof report);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof report)) break;
    if (report.kind == Report::Started) started = report.value;
    if (report.kind == Report::ExecFailed) execError = report.value;
    if (report.kind == Report::ForkFailed) forkError = report.value;
  }
  if (forkError != 0) Raise(function, path, std::string("fork: ") + std::strerror(forkError));
  if (execError != 0) Raise(function, path, std::string("cannot execute: ") + std::strerror(execError));
  if (started <= 0) Raise(function, path, "the program could not be started");
  return started;
}

}  // namespace lukora::files
