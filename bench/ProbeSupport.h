#pragma once
// What the start-up probes share: the time since the harness launched the
// process, the process's peak resident memory, CPU time, and a filter that
// notices the first paint of a top-level window.
//
// The harness (StartupHarness.cpp) puts its CLOCK_MONOTONIC reading, taken
// just before it starts the process, in LUKORA_BENCH_LAUNCH_NS. A probe
// reports one line of "key=value" fields on standard output and ends at once,
// running no destructors: what the harness measures ends there.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace lukora::bench {

inline int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

// Milliseconds since the harness launched this process; -1 without a
// launch time.
inline double MsSinceLaunch(int64_t now = MonotonicNs()) {
  const char* launch = std::getenv("LUKORA_BENCH_LAUNCH_NS");
  if (!launch || !*launch) return -1;
  return static_cast<double>(now - std::strtoll(launch, nullptr, 10)) / 1e6;
}

// The process's CPU time so far, user and system, all threads, in seconds.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
inline long StatusKb(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      kb = std::strtol(line + length + 1, nullptr, 10);
      break;
    }
  std::fclose(status);
  return kb;
}

[[noreturn]] inline void ReportAndExit(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
  _exit(0);
}

// Calls `seen` with the top-level widget and the time of the event (before
// the widget paints) on the first paint event of a top-level widget that
// `wanted` accepts. Installed on the application, it sees every widget.
class FirstWindowPaint : public QObject {
public:
  FirstWindowPaint(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*, int64_t)> seen)
      : wanted_(std::move(wanted)), seen_(std::move(seen)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType()) {
      const int64_t now = MonotonicNs();
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow() && wanted_(widget)) {
        done_ = true;
        seen_(widget, now);
      }
    }
    return false;
  }

private:
  std::function<bool(QWidget*)> wanted_;
  std::function<void(QWidget*, int64_t)> seen_;
  bool done_ = false;
};

}  // namespace lukora::bench
