#pragma once
// The program started as the runtime starts it (Module1::Main, with a clock
// that lets the start-up hold end at once), and closed again after the test.
#include <gtest/gtest.h>

#include "app/Module1.h"
#include "ProgramDriver.h"
#include "runtime/Clock.h"
#include "runtime/Forms.h"

namespace lukora::test {

// Unloads every window that is still loaded, the last first.
inline void UnloadAll() {
  for (Integer n = Global::Forms().Count(); n > 0; n = Global::Forms().Count())
    Global::Unload(Global::Forms().Item(n - 1));
  test::DeleteUnloadedWindows();
}

// Closes the program a test started: the clock and generator back to the
// system's, every window unloaded, the main window let go.
inline void CloseProgram() {
  SetClock({});
  SetRandomSource({});
  UnloadAll();
  Module1::MainForm.reset();
}

// For tests that start the program themselves: closes it after each test,
// also after one that stopped at a failed assertion.
class ProgramClosedAfterTest : public ::testing::Test {
protected:
  void TearDown() override { CloseProgram(); }
};

class ProgramTest : public ProgramClosedAfterTest {
protected:
  void SetUp() override {
    ScriptedClock clock{{1000, 1000, 1002}};
    clock.Install();
    Module1::Main();
    SetClock({});
    ASSERT_NE(Window("frmMain"), nullptr);
    Activate(Window("frmMain"));
  }

  static frmMain& MainWindow() { return *Module1::MainForm; }
  static QComboBox* Box(const char* array, int index) {
    return Find<QComboBox>("frmMain", Member(array, index));
  }
  static QPushButton* Button(const char* name) { return Find<QPushButton>("frmMain", name); }
  // The texts of a row of result labels.
  static std::vector<QString> Row(const char* array, int count) {
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) texts.push_back(LabelText("frmMain", Member(array, i)));
    return texts;
  }
  // Clicks the tab with that index, as the mouse does.
  static void SelectTab(int tab) {
    auto* bar = Find<QWidget>("frmMain", "sstRoot")->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
    ASSERT_EQ(bar->currentIndex(), tab);
  }
  static void TriggerMenu(const char* entry) {
    auto* action = Find<QAction>("frmMain", entry);
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
    QApplication::processEvents();
  }
};

}  // namespace lukora::test
