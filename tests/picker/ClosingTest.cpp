// Closing: the main window takes every other loaded window with it, and the
// program ends when no window is left.
#include <string>
#include <vector>

#include "picker/frmMain.h"
#include "ProgramFixture.h"
#include "runtime/qt/Windows.h"

#include <QTimer>

namespace lukora {
namespace {

// A window built from one of the program's descriptions that notes when it
// is unloaded.
class NotingWindow : public Form {
public:
  NotingWindow(std::string description, std::vector<std::string>& log) : Form(description) {
    BindUnload([&log, description](Integer&) { log.push_back(description); });
  }
};

class ClosingTest : public test::ProgramTest {
protected:
  void ExpectNothingLoaded() {
    test::DeleteUnloadedWindows();
    EXPECT_EQ(Global::Forms().Count(), 0);
    EXPECT_FALSE(MainWindow().IsLoaded());
    EXPECT_EQ(test::Window("frmMain"), nullptr);
  }
  std::vector<std::string> log_;
};

TEST_F(ClosingTest, FileExitWithOnlyTheMainWindowLoaded) {
  ASSERT_EQ(Global::Forms().Count(), 1);
  TriggerMenu("mnuFileExit");
  ExpectNothingLoaded();
}

TEST_F(ClosingTest, TheCloseBoxDoesTheSame) {
  test::Window("frmMain")->close();
  ExpectNothingLoaded();
}

TEST_F(ClosingTest, WindowsLoadedAfterTheMainWindowGoFromTheLast) {
  auto second = std::make_shared<NotingWindow>("frmSplash", log_);
  auto third = std::make_shared<NotingWindow>("frmAbout", log_);
  Global::Load(*second);
  Global::Load(*third);
  ASSERT_EQ(Global::Forms().Count(), 3);
  TriggerMenu("mnuFileExit");
  EXPECT_EQ(log_, (std::vector<std::string>{"frmAbout", "frmSplash"}));
  ExpectNothingLoaded();
}

// Unloaded while a window loaded before it is still there, the main window
// stands at position 1: it is not unloaded a second time, and every other
// window goes, the one before it included.
class ClosingEarly : public test::ProgramClosedAfterTest {};

TEST_F(ClosingEarly, TheMainWindowIsNotUnloadedTwiceAndTheOthersGo) {
  std::vector<std::string> log;
  auto first = std::make_shared<NotingWindow>("frmSplash", log);
  auto main = std::make_shared<frmMain>();
  auto last = std::make_shared<NotingWindow>("frmAbout", log);
  Global::Load(*first);
  Global::Load(*main);
  Global::Load(*last);
  ASSERT_EQ(&Global::Forms().Item(1), main.get());

  Global::Unload(*main);
  EXPECT_EQ(log, (std::vector<std::string>{"frmAbout", "frmSplash"}));
  EXPECT_EQ(Global::Forms().Count(), 0);
  EXPECT_FALSE(main->IsLoaded());
}

class ProgramEnd : public test::ProgramClosedAfterTest {};

TEST_F(ProgramEnd, RunProgramReturnsOnceTheMainWindowIsClosed) {
  test::ScriptedClock clock{{1000, 1000, 1002}};
  clock.Install();
  // File > Exit as soon as the main window is up: the start-up hold runs the
  // event loop too, so wait until Main has shown the window.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    if (!Module1::MainForm || !Module1::MainForm->IsLoaded()) return;
    QWidget* window = qt::WindowWidgetOf(*Module1::MainForm);
    if (!window || !window->isVisible()) return;
    poll.stop();
    test::Find<QAction>("frmMain", "mnuFileExit")->trigger();
  });
  poll.start(5);
  static char name[] = "lukora";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(RunProgram(1, argv, Module1::Main), 0);
  EXPECT_EQ(Global::Forms().Count(), 0);
}

}  // namespace
}  // namespace lukora
