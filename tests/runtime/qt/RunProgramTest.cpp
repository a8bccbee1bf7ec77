// The process's entry: RunProgram runs the message loop until no window is
// loaded and no handler runs.
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "TestWindows.h"
#include "runtime/qt/Windows.h"

namespace lukora::test {
namespace {

class RunProgramTest : public WindowTest {
protected:
  static void SetUpTestSuite() {
    WindowSource w("tProgram", {{"Caption", T("Program")}, {"ClientRect", d::ClientRect{0, 0, 3000, 1500}}});
    w.Form().children.push_back(MakeRecord("cmdExit", d::ClassCode::CommandButton,
                                           {{"Caption", T("終了")}, {"Position", Place(120, 120, 1200, 375)}, {"TabIndex", uint16_t{0}}}));
    w.Register();
  }
  int Run(const std::function<void()>& main) {
    char name[] = "lukora";
    char* argv[] = {name, nullptr};
    return RunProgram(1, argv, main);
  }
};

TEST_F(RunProgramTest, ReturnsAtOnceWhenMainLeavesNoWindowLoaded) {
  bool ran = false;
  EXPECT_EQ(Run([&] { ran = true; }), 0);
  EXPECT_TRUE(ran);
}

TEST_F(RunProgramTest, ReturnsOnceTheLastWindowIsUnloadedAndItsHandlerHasReturned) {
  auto form = std::make_shared<TestForm>("tProgram");
  bool handlerReturned = false;
  form->Bind("cmdExit", Event::Click, [&] {
    Global::Unload(*form);
    handlerReturned = true;
  });
  QTimer::singleShot(30, [&] {
    if (QWidget* w = qt::WindowWidgetOf(*form)) w->findChild<QPushButton*>("cmdExit")->click();
  });
  EXPECT_EQ(Run([&] { form->Show(); }), 0);
  EXPECT_TRUE(handlerReturned);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(RunProgramTest, AnErrorLeavingMainIsReportedAndTheLoadedWindowsKeepRunning) {
  auto form = std::make_shared<TestForm>("tProgram");
  CloseNextModal();
  QTimer::singleShot(60, [&] { Global::Unload(*form); });
  EXPECT_EQ(Run([&] {
              form->Show();
              throw RuntimeError(ErrorKind::Overflow);
            }),
            0);
  EXPECT_FALSE(form->IsLoaded());
}

// A window held in a variable of the program that outlives the run, as
// the program holds its main window.
std::shared_ptr<TestForm> gHeldWindow;

using RunProgramDeathTest = RunProgramTest;

// Qt ends the process with exit(1) when the connection to the display
// breaks, with the program's windows shown and the application object
// still there: the windows must go before the statics they rely on.
TEST_F(RunProgramDeathTest, TheProcessEndingWithWindowsShownEndsWithItsStatusAndNoCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Ended by exit() from inside the message loop, the process leaves Qt's
  // font caches allocated; under AddressSanitizer the child checks no leaks.
  const std::string asanOptions = qEnvironmentVariable("ASAN_OPTIONS").toStdString();
  setenv("ASAN_OPTIONS", (asanOptions + ":detect_leaks=0").c_str(), 1);
  EXPECT_EXIT(
      {
        gHeldWindow = std::make_shared<TestForm>("tProgram");
        QTimer::singleShot(20, [] { std::exit(3); });
        Run([] { gHeldWindow->Show(); });
      },
      ::testing::ExitedWithCode(3), "");
  setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
}

}  // namespace
}  // namespace lukora::test
