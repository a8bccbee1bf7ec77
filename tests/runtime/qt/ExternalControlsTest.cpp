// The tab control, the status bar and the title label, built from their
// data blocks.
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include "TestWindows.h"
#include "runtime/Clock.h"

namespace lukora::test {
namespace {

using d::ClassCode;

// Builds one tab page: a member of the frame array "fraPage" at the given index, holding a single
// command button that takes its name and caption from the button argument. TabIndex values grow
// with the index, so page 0 gets frame 2 and button 5, and page 2 gets frame 4 and button 7. That
// leaves 1 for the tab control and 8 and 9 for the labels placed on page 0.
d::Record Page(uint16_t index, int32_t left, const char* button) {
  return MakeMember("fraPage", index, ClassCode::Frame,
                    {{"Position", Place(left, 360, 7155, 2175)}, {"TabIndex", uint16_t(2 + index)}},
                    {MakeRecord(button, ClassCode::CommandButton,
                                {{"Caption", T(button)},
                                 {"Position", Place(300, 300, 1815, 795)},
                                 {"TabIndex", uint16_t(5 + index)}})});
}

// Fixture over the window "tTabs": a three-page tab control, two title labels on its first page,
// and a status bar. The description is registered once per suite, and each test gets a freshly
// loaded instance of it.
class ExternalControlsTest : public WindowTest {
protected:
  static void SetUpTestSuite() {
    WindowSource w("tTabs", {{"Caption", T("Lukora")},
                             {"BorderStyle", uint8_t{3}},
                             {"ClientRect", d::ClientRect{150, 720, 7440, 3015}},
                             {"Font", MakeFont("ＭＳ Ｐゴシック", 9)}});
    // The Data block pairs each tab caption with the page that tab shows. Page 0 starts at left
    // 120 and the other two at -74880; the tests expect these as the positions of the current page
    // and the pages that are away.
    d::Record tabs = MakeExternal(
        "sstRoot", "TabDlg.SSTab",
        {{"Position", Place(0, 0, 7395, 2715)},
         {"TabIndex", uint16_t{1}},
         {"Data", w.Data(TabData({{"ロトシックス", "fraPage(0)"}, {"ミニロト", "fraPage(1)"}, {"ナンバーズ フォー", "fraPage(2)"}}))}},
        {Page(0, 120, "cmdA"), Page(1, -74880, "cmdB"), Page(2, -74880, "cmdC")});
    // children[0] is page 0's frame, so both labels belong to the first page and move with it when
    // another tab is chosen.
    tabs.children[0].children.push_back(
        MakeExternal("xTitle", "xLabelLib.xLabel",
                     {{"Position", Place(3000, 300, 2625, 525)},
                      {"TabIndex", uint16_t{8}},
                      {"Data", w.Data(TitleData("ナンバーズ４", 21.75))}}));
    tabs.children[0].children.push_back(
        MakeExternal("xWide", "xLabelLib.xLabel",
                     {{"Position", Place(3000, 1000, 1635, 735)},
                      {"TabIndex", uint16_t{9}},
                      {"Data", w.Data(TitleData("ミニロト", 26.25))}}));
    // The tab control goes into the form only after the labels are attached, because the labels
    // are reached through it.
    w.Form().children.push_back(std::move(tabs));
    // The status-bar test below expects this Align value to dock the bar along the bottom of the
    // client area.
    w.Form().children.push_back(MakeExternal("sbStatusBar", "MSComctlLib.StatusBar",
                                             {{"Position", Place(0, 2745, 7440, 270)},
                                              {"TabIndex", uint16_t{0}},
                                              {"Data", w.Data(StatusBarData())},
                                              {"Align", uint8_t{2}}}));
    // Register must run before any SetUp, since TestForm looks the description up by the name
    // "tTabs".
    w.Register();
  }

  // The Click handler stores the argument it gets, which is the previous tab, and also reads Tab
  // from inside the handler. This lets a test check that Tab already holds the new tab when Click
  // runs. The window is only loaded here; tests that need it on screen show it themselves.
  void SetUp() override {
    form_ = std::make_shared<TestForm>("tTabs");
    form_->BindWithArgument("sstRoot", Event::Click, [this](const Variant& previous) {
      clicks_.push_back({previous.Number(), form_->Control<ExternalControl>("sstRoot").Get("Tab").Number()});
    });
    Global::Load(*form_);
  }

  // Reads the frame's Left in stored units: 120 means the page is in view, and -74880 means it is
  // away.
  Long LeftOfPage(int i) const { return form_->Array<Frame>("fraPage").Item(i).Left(); }

  struct TabClick {
    double previous, tabInHandler;
  };
  std::shared_ptr<TestForm> form_;
  std::vector<TabClick> clicks_;
};

// The tab bar's font comes from the form's 9-point font, so 9 × 96 / 72 gives the 12-pixel size
// checked below.
TEST_F(ExternalControlsTest, TabControlStartsOnItsCurrentTabWithTheOtherPagesAway) {
  auto& tabs = form_->Control<ExternalControl>("sstRoot");
  EXPECT_EQ(tabs.ProgId(), "TabDlg.SSTab");
  EXPECT_EQ(tabs.Get("TabCount").Number(), 3);
  EXPECT_EQ(tabs.Get("Tab").Number(), 0);
  EXPECT_EQ(LeftOfPage(0), 120);
  EXPECT_EQ(LeftOfPage(1), -74880);
  auto* bar = Find<QWidget>(*form_, "sstRoot")->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tabText(2), QStringLiteral("ナンバーズ フォー"));
  EXPECT_EQ(bar->font().pixelSize(), 12);
  SaveScreen(ShowActive(*form_), "tabs");
}

TEST_F(ExternalControlsTest, ChoosingATabMovesThePagesAndRaisesClickWithThePreviousTab) {
  QWidget& window = ShowActive(*form_);
  auto* bar = Find<QWidget>(*form_, "sstRoot")->findChild<QTabBar*>();
  // Clicks the centre of the third tab's rectangle, which moves from tab 0 to tab 2.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0].previous, 0);
  EXPECT_EQ(clicks_[0].tabInHandler, 2) << "Tab holds the new tab when Click comes";
  EXPECT_EQ(LeftOfPage(2), 120);
  EXPECT_EQ(LeftOfPage(0), -74880);
  EXPECT_EQ(LeftOfPage(1), -74880);
  // cmdC's geometry is relative to its page, so adding the page's position puts it into the tab
  // control's coordinates. If that rectangle meets the control's rectangle, the button is now in
  // view.
  EXPECT_TRUE(Find<QWidget>(*form_, "cmdC")->geometry().translated(Find<QWidget>(*form_, "fraPage(2)")->pos())
                  .intersects(Find<QWidget>(*form_, "sstRoot")->rect()));
  SaveScreen(window, "tabs-2");

  // Choosing the tab that is already current must raise no Click at all.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(clicks_.size(), 1u) << "the current tab chosen again changes nothing";
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  ASSERT_EQ(clicks_.size(), 2u);
  EXPECT_EQ(clicks_[1].previous, 2);
  EXPECT_EQ(LeftOfPage(0), 120);
  EXPECT_EQ(LeftOfPage(2), -74880);
}

// cmdB and cmdC have TabIndex 6 and 7, right after cmdA's 5. Tab must still not reach them while
// their pages are away.
TEST_F(ExternalControlsTest, TabKeySkipsTheControlsOfOtherTabs) {
  ShowActive(*form_);
  Find<QWidget>(*form_, "cmdA")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), Find<QWidget>(*form_, "cmdB"));
  EXPECT_NE(QApplication::focusWidget(), Find<QWidget>(*form_, "cmdC"));
}

TEST_F(ExternalControlsTest, StatusBarIsDockedAtTheBottomWithTextDateAndTimePanels) {
  auto* bar = Find<QStatusBar>(*form_, "sbStatusBar");
  ASSERT_NE(bar, nullptr);
  const QWidget* client = bar->parentWidget();
  // The bar's stored height of 270 units becomes 18 pixels at 15 units per pixel. It fills the
  // client's width and sits on the client's bottom edge.
  EXPECT_EQ(bar->geometry(), QRect(0, client->height() - 18, client->width(), 18));
  // Only direct QLabel children count as panels, so any labels nested deeper inside the bar are
  // not counted.
  const auto panels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 3);
  EXPECT_EQ(panels[0]->text(), QStringLiteral("ｽﾃｰﾀｽ"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$")).match(panels[1]->text()).hasMatch())
      << panels[1]->text().toStdString();
  // The hour has no leading zero, so midnight shows as "0:00", as the next test checks.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}$")).match(panels[2]->text()).hasMatch())
      << panels[2]->text().toStdString();
  // Widths are compared only after the window is shown, when its layout has placed the panels.
  ShowActive(*form_);
  EXPECT_GT(panels[0]->width(), panels[1]->width()) << "the text panel takes the width left over";
  EXPECT_GE(panels[1]->width(), 96);
}

// The clock is replaced before reloading, so the panels are built from 23:58:50. Each step then
// moves the clock without reloading and waits up to 3 s for the panels to follow. 23:59:10 crosses
// a minute boundary, and 2027-01-01 00:00:05 crosses both a day and a year.
TEST_F(ExternalControlsTest, StatusBarDateAndTimePanelsFollowTheClockPastAMinuteAndADay) {
  DateAndTime now{2026, 12, 31, 23, 58, 50};
  SetDateAndTimeClock([&] { return now; });
  Global::Unload(*form_);
  Global::Load(*form_);
  const auto panels = Find<QStatusBar>(*form_, "sbStatusBar")->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 3);
  auto shows = [&](const char* date, const char* time) {
    return panels[1]->text() == QLatin1String(date) && panels[2]->text() == QLatin1String(time);
  };
  EXPECT_TRUE(shows("2026/12/31", "23:58")) << panels[1]->text().toStdString() << " " << panels[2]->text().toStdString();
  struct Step {
    DateAndTime now;
    const char *date, *time;
  };
  const Step steps[] = {{{2026, 12, 31, 23, 59, 10}, "2026/12/31", "23:59"},  // past a minute
                        {{2027, 1, 1, 0, 0, 5}, "2027/01/01", "0:00"}};       // past a day
  for (const Step& step : steps) {
    now = step.now;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(step.date, step.time); }, 3000))
        << "expected " << step.date << " " << step.time << "; the panels show " << panels[1]->text().toStdString()
        << " " << panels[2]->text().toStdString();
  }
  // An empty function restores the real clock, so tests that run later do not read this fixed
  // time.
  SetDateAndTimeClock({});
}

TEST_F(ExternalControlsTest, AClockThatCannotBeReadLeavesThePanelsAsTheyWere) {
  DateAndTime now{2026, 12, 31, 23, 58, 50};
  bool fails = false;
  int asked = 0;
  SetDateAndTimeClock([&] {
    ++asked;
    // Once fails is set, every read of the clock throws instead of returning a time.
    if (fails) throw RuntimeError(ErrorKind::MemberCallFailed, "the clock: a test's failure");
    return now;
  });
  Global::Unload(*form_);
  Global::Load(*form_);
  const auto panels = Find<QStatusBar>(*form_, "sbStatusBar")->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 3);
  fails = true;
  now = {2027, 1, 1, 0, 0, 5};
  // Counting reads from here on; two more reads means at least two ticks ran while the clock was
  // failing.
  const int before = asked;
  // Two ticks that fail, from the message loop, and the process goes on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked >= before + 2; }, 4000));
  EXPECT_EQ(panels[1]->text(), QStringLiteral("2026/12/31"));
  EXPECT_EQ(panels[2]->text(), QStringLiteral("23:58"));
  SetDateAndTimeClock({});
}

TEST_F(ExternalControlsTest, TitleLabelShowsItsCaptionInItsFontAndColours) {
  auto* title = Find<QLabel>(*form_, "xTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("ナンバーズ４"));
  EXPECT_EQ(title->accessibleName(), QStringLiteral("ナンバーズ４"));
  EXPECT_TRUE(title->font().italic());
  EXPECT_EQ(title->font().weight(), QFont::Bold);
  // 21.75 pt × 96 / 72 = 29 pixels.
  EXPECT_EQ(title->font().pixelSize(), 29);
  EXPECT_EQ(title->palette().color(QPalette::Window), QColor(255, 255, 128));

  // A title the installed face draws wider than its box is condensed to show whole.
  auto* wide = Find<QLabel>(*form_, "xWide");
  // xWide's 26.25 pt is 35 pixels tall. Its caption must be condensed below stretch 100 until the
  // text's measured width fits the label's width.
  EXPECT_LT(wide->font().stretch(), 100);
  EXPECT_LE(QFontMetrics(wide->font()).boundingRect(wide->text()).width(), wide->width());
}

// Get throws for a property the control does not offer: Caption on the tab control, and Tab, which
// only the tab control has, on the status bar.
TEST_F(ExternalControlsTest, UnknownLateBoundPropertiesFail) {
  EXPECT_THROW(form_->Control<ExternalControl>("sstRoot").Get("Caption"), RuntimeError);
  EXPECT_THROW(form_->Control<ExternalControl>("sbStatusBar").Get("Tab"), RuntimeError);
}

}  // namespace
}  // namespace lukora::test
