// The process's entry: RunProgram runs the message loop until no window is
// loaded and no handler runs.
#include <QPushButton>
#include <QTimer>

#include "TestWindows.h"
#include "runtime/qt/Windows.h"

namespace lukora::test {
namespace {

class RunProgramTest : public WindowTest {
protected:
  // Registers tProgram, a window with the single button cmdExit, once for the suite; each test
  // loads it by that name.
  static void SetUpTestSuite() {
    WindowSource w("tProgram", {{"Caption", T("Program")}, {"ClientRect", d::ClientRect{0, 0, 3000, 1500}}});
    w.Form().children.push_back(MakeRecord("cmdExit", d::ClassCode::CommandButton,
                                           {{"Caption", T("終了")}, {"Position", Place(120, 120, 1200, 375)}, {"TabIndex", uint16_t{0}}}));
    w.Register();
  }
  int Run(const std::function<void()>& main) {
    // argv must be writable, so the name lives in a local array. RunProgram gets argc 1 and a null
    // after the name, the same shape main's arguments have.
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
  // Fires 30 ms into the message loop, after main has shown the form. The click runs the bound
  // handler, which unloads the form from inside itself.
  QTimer::singleShot(30, [&] {
    if (QWidget* w = qt::WindowWidgetOf(*form)) w->findChild<QPushButton*>("cmdExit")->click();
  });
  EXPECT_EQ(Run([&] { form->Show(); }), 0);
  EXPECT_TRUE(handlerReturned);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(RunProgramTest, AnErrorLeavingMainIsReportedAndTheLoadedWindowsKeepRunning) {
  auto form = std::make_shared<TestForm>("tProgram");
  // The error leaving main is reported in a modal box. CloseNextModal closes that box so the loop
  // goes on, and the unload at 60 ms then ends the run.
  CloseNextModal();
  QTimer::singleShot(60, [&] { Global::Unload(*form); });
  EXPECT_EQ(Run([&] {
              form->Show();
              throw RuntimeError(ErrorKind::Overflow);
            }),
            0);
  EXPECT_FALSE(form->IsLoaded());
}

}  // namespace
}  // namespace lukora::test
