// The main window on the offscreen platform, in one process that starts as
// the program does (the runtime installed, the splash window shown and
// repainted before the main window is loaded):
//
//   BM_LoadMainWindow   Global::Load of a new frmMain: its description read,
//                       its widgets built, its Form_Load run
//   BM_ClickDrawButton  a mouse click on the Numbers 3 draw button until the
//                       three result labels have been repainted
//
// `window_bench --first-load` times the first load of the main window in a
// fresh process instead, the one the program's start-up hold waits for, and
// the steps before it (the application object, the runtime's set-up, the
// splash window's load, show and repaint); prints them as "key=value"
// fields in milliseconds and ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "forms/EmbeddedForms.h"
#include "picker/frmMain.h"
#include "picker/frmSplash.h"
#include "runtime/Clock.h"
#include "runtime/Forms.h"
#include "runtime/qt/Windows.h"

namespace {

using namespace lukora;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

void DeleteUnloaded() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LoadMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto form = std::make_shared<frmMain>();
    Global::Load(*form);
    state.SetIterationTime(Seconds(start, Clock::now()));
    qt::DestroyWindow(*form);
    DeleteUnloaded();
  }
}
BENCHMARK(BM_LoadMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
  void Watch(QWidget* w) {
    w->installEventFilter(this);
    watched_.push_back(w);
    painted_.push_back(false);
  }
  void Reset() { std::fill(painted_.begin(), painted_.end(), false); }
  bool AllPainted() const { return std::all_of(painted_.begin(), painted_.end(), [](bool p) { return p; }); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (size_t i = 0; i < watched_.size(); ++i)
        if (watched_[i] == o) painted_[i] = true;
    return false;
  }

private:
  std::vector<QObject*> watched_;
  std::vector<bool> painted_;
};

struct ShownMainWindow {
  std::shared_ptr<frmMain> form = std::make_shared<frmMain>();
  QWidget* window = nullptr;
  QPushButton* button = nullptr;
  PaintCounter labels;
  std::string problem;

  ShownMainWindow() {
    form->Show();
    window = qt::WindowWidgetOf(*form);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    // The Numbers 3 page, chosen with the mouse as a user would.
    auto* tabs = window->findChild<QWidget*>(QStringLiteral("sstRoot"));
    auto* bar = tabs ? tabs->findChild<QTabBar*>() : nullptr;
    if (!bar) {
      problem = "no tab bar in sstRoot";
      return;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QApplication::processEvents();
    button = window->findChild<QPushButton*>(QStringLiteral("cmdChooseNum3"));
    if (!button || !button->isVisible()) {
      problem = "cmdChooseNum3 is not shown";
      return;
    }
    for (int i = 0; i < 3; ++i) {
      auto* label = window->findChild<QLabel*>(QStringLiteral("lblNum3(%1)").arg(i));
      if (!label || !label->isVisible()) {
        problem = "lblNum3 is not shown";
        return;
      }
      labels.Watch(label);
    }
  }
  ~ShownMainWindow() { qt::DestroyWindow(*form); }
};

void BM_ClickDrawButton(benchmark::State& state) {
  ShownMainWindow main;
  if (!main.problem.empty()) {
    state.SkipWithError(main.problem.c_str());
    return;
  }
  // Draws that alternate between 123 and 567, so that every label's text
  // changes with every click and every label repaints.
  bool odd = false;
  SetRandomSource([&odd] { return (odd = !odd) ? 0.1234f : 0.5678f; });
  for (auto _ : state) {
    main.labels.Reset();
    const auto start = Clock::now();
    QTest::mouseClick(main.button, Qt::LeftButton);
    while (!main.labels.AllPainted()) {
      QCoreApplication::processEvents();
      if (Clock::now() - start > std::chrono::seconds(2)) {
        state.SkipWithError("the labels were not repainted within two seconds");
        break;
      }
    }
    state.SetIterationTime(Seconds(start, Clock::now()));
    QCoreApplication::processEvents();
  }
  SetRandomSource({});
}
BENCHMARK(BM_ClickDrawButton)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool firstLoad = argc > 1 && std::strcmp(argv[1], "--first-load") == 0;
  const auto made = Clock::now();
  QApplication app(argc, argv);
  const auto runtime = Clock::now();
  qt::InstallRuntime();
  RegisterEmbeddedDescriptions();
  const auto splash = Clock::now();
  Global::Load(*DefaultInstance<frmSplash>());
  const auto show = Clock::now();
  DefaultInstance<frmSplash>()->Show();
  const auto refresh = Clock::now();
  DefaultInstance<frmSplash>()->Refresh();
  DefaultInstance<frmSplash>()->Show();
  const auto load = Clock::now();

  if (firstLoad) {
    auto form = std::make_shared<frmMain>();
    Global::Load(*form);
    const auto end = Clock::now();
    std::printf("load_ms=%.6g app_ms=%.6g runtime_ms=%.6g splash_load_ms=%.6g splash_show_ms=%.6g "
                "splash_refresh_ms=%.6g qt=%s\n",
                Seconds(load, end) * 1e3, Seconds(made, runtime) * 1e3, Seconds(runtime, splash) * 1e3,
                Seconds(splash, show) * 1e3, Seconds(show, refresh) * 1e3, Seconds(refresh, load) * 1e3, qVersion());
    std::fflush(stdout);
    _exit(0);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qt::DestroyAllWindows();
  return 0;
}
