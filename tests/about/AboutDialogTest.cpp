// Help > About: one dialog instance, loaded afresh for every show, closed by
// OK, Enter, Esc or its close box.
#include <QDeadlineTimer>
#include <QWindow>

#include "../picker/ProgramFixture.h"
#include "about/frmAbout.h"
#include "platform/Registry.h"
#include "RegistryFixture.h"

namespace lukora {
namespace {

using test::Find;
using test::LabelText;
using test::WhenModalShown;

class AboutDialogTest : public test::ProgramTest {
protected:
  static QPushButton* DialogButton(const char* name) { return Find<QPushButton>("frmAbout", name); }
  // Chooses Help > About and runs act while the dialog is up; true when the
  // dialog had closed by the time the menu command returned.
  static bool ShowAbout(const std::function<void(QWidget* dialog)>& act) {
    WhenModalShown whileUp(act);
    TriggerMenu("mnuHelpAbout");
    test::DeleteUnloadedWindows();
    EXPECT_TRUE(whileUp.Shown());
    // Closed, the dialog no longer keeps input from the main window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return !DefaultInstance<frmAbout>()->IsLoaded() && test::Window("frmAbout") == nullptr;
  }
};

TEST_F(AboutDialogTest, TwoShowsUseOneInstanceAndLoadItAfreshEachTime) {
  frmAbout* first = nullptr;
  for (int show = 0; show < 2; ++show) {
    EXPECT_TRUE(ShowAbout([&](QWidget* dialog) {
      EXPECT_EQ(dialog->objectName(), QStringLiteral("frmAbout"));
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Lukora"));
      EXPECT_EQ(LabelText("frmAbout", "lblTitle"), QStringLiteral("Lukora"));
      EXPECT_EQ(LabelText("frmAbout", "lblVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.0.2"));
      EXPECT_EQ(Global::Forms().Count(), 2);
      EXPECT_EQ(&Global::Forms().Item(1), DefaultInstance<frmAbout>().get());
      EXPECT_EQ(QApplication::activeModalWidget(), dialog);
      QWidget* main = test::Window("frmMain");
      EXPECT_TRUE(dialog->parentWidget() == main ||
                  (dialog->windowHandle() && dialog->windowHandle()->transientParent() == main->windowHandle()))
          << "the main window owns the dialog";
      test::Click(DialogButton("cmdOK"));
    }));
    if (show == 0) first = DefaultInstance<frmAbout>().get();
    EXPECT_EQ(DefaultInstance<frmAbout>().get(), first);
    EXPECT_EQ(Global::Forms().Count(), 1);
  }
}

TEST_F(AboutDialogTest, OkEnterEscAndTheCloseBoxEachCloseIt) {
  const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways{
      {"OK", [](QWidget*) { test::Click(DialogButton("cmdOK")); }},
      {"Enter on OK",
       [](QWidget* dialog) {
         test::Focus(DialogButton("cmdOK"));
         QTest::keyClick(dialog, Qt::Key_Return);
       }},
      {"Esc on the system-information button",
       [](QWidget* dialog) {
         test::Focus(DialogButton("cmdSysInfo"));
         QTest::keyClick(dialog, Qt::Key_Escape);
       }},
      {"the close box", [](QWidget* dialog) { dialog->close(); }},
  };
  for (const auto& [way, act] : ways) EXPECT_TRUE(ShowAbout(act)) << way;
}

// OK has the focus when the dialog opens, and Tab goes from one button to
// the other and back; the dialog stands centred over the main window,
// wherever that stands.
TEST_F(AboutDialogTest, OpensCentredOverTheMainWindowWithTheFocusOnOk) {
  QWidget* main = test::Window("frmMain");
  for (const QPoint place : {QPoint(40, 30), QPoint(260, 180)}) {
    main->move(place);
    QApplication::processEvents();
    EXPECT_TRUE(ShowAbout([&](QWidget* dialog) {
      const QPoint offset = dialog->frameGeometry().center() - main->frameGeometry().center();
      EXPECT_LE(offset.manhattanLength(), 2) << "dialog at " << offset.x() << "," << offset.y()
                                             << " from the main window's centre";
      // The window system activates the dialog in its own time.
      QDeadlineTimer deadline(2000);
      while (!dialog->isAncestorOf(QApplication::focusWidget()) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      std::vector<QWidget*> focus{QApplication::focusWidget()};
      for (int press = 0; press < 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focus.push_back(QApplication::focusWidget());
      }
      // The buttons of this dialog: an earlier opening's window may not be
      // deleted yet.
      QWidget* ok = dialog->findChild<QPushButton*>("cmdOK");
      QWidget* sysInfo = dialog->findChild<QPushButton*>("cmdSysInfo");
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(focus, (std::vector<QWidget*>{ok, sysInfo, ok}));
      test::Click(static_cast<QPushButton*>(ok));
    }));
  }
}

// Enter on the system-information button presses that button: with nothing
// in the registry, the message comes, and the dialog stays.
TEST_F(AboutDialogTest, EnterOnTheSystemInformationButtonPressesIt) {
  test::TempFolder folder;
  platform::SetRegistryFile((folder.Path() / "missing.reg").string());
  QString message;
  EXPECT_TRUE(ShowAbout([&](QWidget* dialog) {
    test::Focus(DialogButton("cmdSysInfo"));
    WhenModalShown closeMessage([&](QWidget* box) {
      message = test::MessageText(box);
      box->close();
    });
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(closeMessage.Shown());
    EXPECT_TRUE(DefaultInstance<frmAbout>()->IsLoaded());
    test::Click(DialogButton("cmdOK"));
  }));
  platform::SetRegistryFile("");
  EXPECT_EQ(message, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}

}  // namespace
}  // namespace lukora
