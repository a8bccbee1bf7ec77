// The start-up probe: Lukora itself (its own main, src/app/main/main.cpp,
// and the same libraries), plus a hook that the application object runs as
// it is made. LUKORA_PROBE chooses what the hook reports:
//
//   splash  at the first paint of a top-level window (the splash window):
//           ms since launch, peak resident memory
//   shown   at the first paint of the main window: ms since launch, the
//           start-up hold's wall and CPU time (from the hold's first clock
//           reading, once the main window is loaded, to its last), the
//           number of readings, when the splash window was first painted,
//           peak resident memory; the clock is wrapped (the same readings,
//           taken the same way) to note when the hold starts and ends
//
// LUKORA_PROBE_TRACE=1 also writes when the application object was made and
// each clock reading to standard error. Without LUKORA_PROBE it runs as the
// program does.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <ctime>
#include <string>

#include "ProbeSupport.h"
#include "runtime/Clock.h"

namespace {

using namespace lukora::bench;

// Reads of the clock in Module1::Main: the first reading, the main window's
// seed in its Load handler, then two per pass of the hold.
constexpr int kReadsBeforeTheHold = 2;

struct Hold {
  int reads = 0;
  int64_t startNs = 0, endNs = 0;
  double startCpu = 0, endCpu = 0;
  int64_t splashPaintedNs = 0;
};

Hold& TheHold() {
  static Hold hold;
  return hold;
}

// The program's clock, read as the runtime reads it: local time of day.
double TimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string Fields(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s=%.6g", name, value);
  return text;
}

void ReportSplash(QWidget*, int64_t now) {
  ReportAndExit(Fields("painted_ms", MsSinceLaunch(now)) + " " +
                Fields("hwm_kb", static_cast<double>(StatusKb("VmHWM"))));
}

void ReportShown(QWidget*, int64_t now) {
  const Hold& h = TheHold();
  const double wall = static_cast<double>(h.endNs - h.startNs) / 1e9;
  ReportAndExit(Fields("shown_ms", MsSinceLaunch(now)) + " " + Fields("hold_s", wall) + " " +
                Fields("hold_cpu_s", h.endCpu - h.startCpu) + " " + Fields("hold_reads", h.reads) + " " +
                Fields("splash_ms", h.splashPaintedNs ? MsSinceLaunch(h.splashPaintedNs) : -1) + " " +
                Fields("hwm_kb", static_cast<double>(StatusKb("VmHWM"))));
}

bool Tracing() {
  static const bool trace = std::getenv("LUKORA_PROBE_TRACE") != nullptr;
  return trace;
}

void InstallProbe() {
  const char* mode = std::getenv("LUKORA_PROBE");
  if (!mode) return;
  const std::string m = mode;
  if (Tracing()) std::fprintf(stderr, "application made at %.3f ms\n", MsSinceLaunch());
  if (m == "splash") {
    qApp->installEventFilter(new FirstWindowPaint([](QWidget*) { return true; }, ReportSplash));
  } else if (m == "shown") {
    lukora::SetClock([] {
      const double seconds = TimeOfDay();
      Hold& h = TheHold();
      if (Tracing())
        std::fprintf(stderr, "read %d at %.3f ms: %.6f\n", h.reads, MsSinceLaunch(), seconds);
      if (h.reads++ >= kReadsBeforeTheHold) {
        h.endNs = MonotonicNs();
        h.endCpu = CpuSeconds();
        if (h.startNs == 0) h.startNs = h.endNs, h.startCpu = h.endCpu;
      }
      return seconds;
    });
    qApp->installEventFilter(new FirstWindowPaint(
        [](QWidget* w) {
          if (w->objectName() == QStringLiteral("frmMain")) return true;
          if (!TheHold().splashPaintedNs) TheHold().splashPaintedNs = MonotonicNs();
          return false;
        },
        ReportShown));
  } else {
    std::fprintf(stderr, "LUKORA_PROBE is splash or shown, not %s\n", mode);
    _exit(2);
  }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
