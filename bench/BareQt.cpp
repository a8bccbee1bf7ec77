// The bare Qt Widgets program that the start-up figures compare against:
// one window with one label, shown, until its first paint. It reports as
// the start-up probe does (ProbeSupport.h): ms since launch and peak
// resident memory at the first paint of its window. LUKORA_PROBE_TRACE=1
// also writes when the application object was made to standard error.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "ProbeSupport.h"

int main(int argc, char** argv) {
  using namespace lukora::bench;
  QApplication app(argc, argv);
  if (std::getenv("LUKORA_PROBE_TRACE")) std::fprintf(stderr, "application made at %.3f ms\n", MsSinceLaunch());
  app.installEventFilter(new FirstWindowPaint([](QWidget*) { return true; }, [](QWidget*, int64_t now) {
    char line[96];
    std::snprintf(line, sizeof line, "painted_ms=%.6g hwm_kb=%ld", MsSinceLaunch(now), StatusKb("VmHWM"));
    ReportAndExit(line);
  }));
  QWidget window;
  window.resize(320, 120);
  QLabel label(QStringLiteral("Hello"), &window);
  label.move(20, 20);
  window.show();
  return QApplication::exec();
}
