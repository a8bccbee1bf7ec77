// The program's own three windows, built from the descriptions it carries.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "TestWindows.h"
#include "forms/EmbeddedForms.h"

namespace lukora::test {
namespace {

// Registers the embedded descriptions once for the suite, before any test builds frmMain,
// frmSplash or frmAbout by name.
class RealWindowsTest : public WindowTest {
protected:
  static void SetUpTestSuite() { RegisterEmbeddedDescriptions(); }
};

TEST_F(RealWindowsTest, MainWindowBuildsWithItsMenuTabsPagesAndStatusBar) {
  auto form = std::make_shared<TestForm>("frmMain");
  // Load builds the window without showing it, so the checks before Show read the widgets exactly
  // as loading left them.
  Global::Load(*form);
  QWidget& window = WidgetOf(*form);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lukora"));
  EXPECT_EQ(window.windowType(), Qt::Window) << "a title bar: a plain window, with its button on the task bar";
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(Find<QWidget>(*form, "client")->size(), QSize(496, 201));

  const auto menus = window.findChild<QMenuBar*>()->actions();
  // An ASSERT rather than an EXPECT, because the next two lines index menus[0] and menus[1].
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
  EXPECT_EQ(menus[1]->menu()->actions().at(0)->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));

  auto& tabs = form->Control<ExternalControl>("sstRoot");
  EXPECT_EQ(tabs.Get("TabCount").Number(), 4);
  EXPECT_EQ(tabs.Get("Tab").Number(), 0);
  for (int i = 0; i < 4; ++i) {
    // Only the current tab's frame, tab 0, keeps a left of 120; the other three sit at -74880. All
    // four still report Visible.
    EXPECT_EQ(form->Array<Frame>("fraRootTab").Item(i).Left(), i == 0 ? 120 : -74880);
    EXPECT_TRUE(form->Array<Frame>("fraRootTab").Item(i).Visible());
  }
  EXPECT_EQ(form->Array<ComboBox>("cobLoto6Like").Item(4).ListCount(), 44);

  // Every result box shows a two-digit number whole.
  const std::pair<const char*, int> results[] = {{"lblNumLOTO6", 6}, {"lblNumLOTO5", 5}, {"lblNum4", 4}, {"lblNum3", 3}};
  for (const auto& [array, count] : results)
    for (int i = 0; i < count; ++i) {
      // i % 2 is nonzero for odd i, so indices 0, 2 and 4 show "43" and indices 1, 3 and 5 show
      // "7".
      form->Array<Label>(array).Item(i).SetCaption(i % 2 ? u"7" : u"43");
      // Array members are found by an object name of the form "array(index)", for example
      // "lblNum3(2)".
      auto* label = Find<QLabel>(*form, (std::string(array) + "(" + std::to_string(i) + ")").c_str());
      ASSERT_NE(label, nullptr);
      // The text's width in the label's own font must fit within the contents rectangle, so no
      // digit is clipped.
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }

  form->Show();
  SaveScreen(window, "frmMain");
  auto* bar = Find<QWidget>(*form, "sstRoot")->findChild<QTabBar*>();
  for (int tab : {1, 2, 3}) {
    // Clicks the centre of each tab's rectangle, so the tab bar switches the way a user's click
    // would, then saves a picture of that page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    SaveScreen(window, "frmMain-tab" + std::to_string(tab));
  }
}

TEST_F(RealWindowsTest, AltAndTheAccessKeyOpenAMenuWhoseEntryTheNextLetterChooses) {
  auto form = std::make_shared<TestForm>("frmMain");
  std::vector<std::string> chosen;
  form->Bind("mnuFileExit", Event::Click, [&] { chosen.push_back("mnuFileExit"); });
  form->Bind("mnuHelpAbout", Event::Click, [&] { chosen.push_back("mnuHelpAbout"); });
  QWidget& window = ShowActive(*form);
  // Each pair is an Alt+key that opens a menu, followed by the letter of one entry in it. The
  // bound handlers record which entries ran, in order.
  const std::pair<Qt::Key, Qt::Key> keys[] = {{Qt::Key_F, Qt::Key_X}, {Qt::Key_H, Qt::Key_A}};
  for (const auto& [menu, entry] : keys) {
    QTest::keyClick(&window, menu, Qt::AltModifier);
    // The opened menu is the active popup, so the entry's key is sent to it rather than to the
    // window.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, entry);
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"mnuFileExit", "mnuHelpAbout"}));
}

TEST_F(RealWindowsTest, SplashWindowHasNoTitleBarAndDrawsItsBorder) {
  auto form = std::make_shared<TestForm>("frmSplash");
  form->Show();
  QWidget& window = WidgetOf(*form);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.windowType(), Qt::SplashScreen) << "no title bar, kept off the task bar";
  EXPECT_EQ(window.size(), QSize(473 + 6, 197 + 6));
  // The captions are set after Show, and the saved picture shows them.
  form->Control<Label>("lblVersion").SetCaption(u"Version 1.0.2");
  form->Control<Label>("lblProductName").SetCaption(u"Lukora");
  SaveScreen(window, "frmSplash");
}

TEST_F(RealWindowsTest, AboutDialogFocusesOkWhichIsItsDefaultAndCancelButton) {
  auto form = std::make_shared<TestForm>("frmAbout");
  int oks = 0;
  form->Bind("cmdOK", Event::Click, [&] { ++oks; });
  QWidget& window = ShowActive(*form);
  form->Control<Label>("lblVersion").SetCaption(FromUtf8("ﾊﾞｰｼﾞｮﾝ 1.0.2"));
  form->Control<Label>("lblTitle").SetCaption(u"Lukora");
  SaveScreen(window, "frmAbout");
  // Showing the dialog must put the focus on cmdOK.
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(*form, "cmdOK"));
  // The focus is moved off cmdOK first, so that Escape running cmdOK's Click shows it acts as the
  // cancel button, not just as the focused one.
  Find<QWidget>(*form, "cmdSysInfo")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace lukora::test
