// Launches whole processes and collects what they report (ProbeSupport.h):
// one line of "key=value" fields on standard output.
//
//   startup_harness RUNS PROGRAM-SPEC...
//
// A PROGRAM-SPEC is "label=path[,arg][,ENV=value...]": a label for the
// report, the executable, and what to add to its environment; an argument
// is a field that starts with "-". Each round launches every program once,
// one after another, the order turning by one each round so that none
// always runs first. Every process runs on the offscreen platform, with
// LUKORA_BENCH_LAUNCH_NS set to the CLOCK_MONOTONIC time taken just before
// it is started. Prints "label fields" for each run, in the order run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
  std::string label;
  std::string path;
  std::vector<std::string> args;
  std::vector<std::string> env;
};

Program Parse(const std::string& spec) {
  Program p;
  const size_t eq = spec.find('=');
  if (eq == std::string::npos) {
    std::fprintf(stderr, "startup_harness: expected label=path[,...], found %s\n", spec.c_str());
    std::exit(2);
  }
  p.label = spec.substr(0, eq);
  std::vector<std::string> fields;
  for (size_t at = eq + 1;;) {
    const size_t comma = spec.find(',', at);
    fields.push_back(spec.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  p.path = fields[0];
  for (size_t i = 1; i < fields.size(); ++i)
    (fields[i].rfind('-', 0) == 0 ? p.args : p.env).push_back(fields[i]);
  return p;
}

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

bool Replaces(const std::string& entry, const std::vector<std::string>& added) {
  const std::string name = entry.substr(0, entry.find('=') + 1);
  if (name == "LUKORA_BENCH_LAUNCH_NS=" || name == "QT_QPA_PLATFORM=") return true;
  for (const std::string& a : added)
    if (a.compare(0, name.size(), name) == 0) return true;
  return false;
}

// Runs the program once; its report line, or "error=..." when it gave none.
std::string RunOnce(const Program& p, bool verbose) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!Replaces(*e, p.env)) env.emplace_back(*e);
  env.insert(env.end(), p.env.begin(), p.env.end());
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  env.emplace_back("LUKORA_BENCH_LAUNCH_NS=00000000000000000000");  // filled in at launch
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = p.path;
  std::vector<std::string> args = p.args;
  argv.push_back(path.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "error=pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (!verbose) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  char* launch = envp[envp.size() - 2];
  pid_t pid = 0;
  std::snprintf(launch + std::strlen("LUKORA_BENCH_LAUNCH_NS="), 21, "%020lld",
                static_cast<long long>(MonotonicNs()));
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::string("error=spawn:") + std::strerror(spawned);
  }

  std::string text;
  const int64_t deadline = MonotonicNs() + 60'000'000'000;
  for (;;) {
    const int64_t left = (deadline - MonotonicNs()) / 1'000'000;
    if (left <= 0) {
      kill(pid, SIGKILL);
      text = "error=timeout";
      break;
    }
    pollfd fd{out[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (const size_t nl = text.rfind('\n'); nl != std::string::npos) text = text.substr(nl + 1);
  if (text.empty() || text.rfind("error=", 0) == 0) {
    if (text.empty()) text = "error=no-report";
    text += " status=" + std::to_string(status);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_harness RUNS label=path[,-arg][,ENV=value]...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) programs.push_back(Parse(argv[i]));
  const bool verbose = std::getenv("LUKORA_BENCH_VERBOSE") != nullptr;
  int failures = 0;
  for (int round = 0; round < runs; ++round)
    for (size_t k = 0; k < programs.size(); ++k) {
      const Program& p = programs[(k + static_cast<size_t>(round)) % programs.size()];
      const std::string report = RunOnce(p, verbose);
      if (report.rfind("error=", 0) == 0) ++failures;
      std::printf("%s %s\n", p.label.c_str(), report.c_str());
      std::fflush(stdout);
    }
  return failures ? 1 : 0;
}
