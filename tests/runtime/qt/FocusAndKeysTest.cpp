// The focus and the keyboard: tab order, the first focus, Enter, Esc and
// space on the default and cancel buttons, access keys, and LostFocus.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "TestWindows.h"

namespace lukora::test {
namespace {

using d::ClassCode;

// Each button sits 450 units lower per step of its TabIndex. Extra properties are appended after
// Caption, Position and TabIndex, which is how Default and Cancel are added.
d::Record Button(const char* name, uint16_t tabIndex, std::vector<Prop> more = {}) {
  std::vector<Prop> props{{"Caption", T(name)}, {"Position", Place(120, 120 + tabIndex * 450, 1200, 375)},
                          {"TabIndex", tabIndex}};
  for (auto& p : more) props.push_back(std::move(p));
  return MakeRecord(name, ClassCode::CommandButton, std::move(props));
}

// One member of the combo-box array "cobFav", placed lower per step of its array index and filled
// with three list entries.
d::Record Box(uint16_t index, uint16_t tabIndex) {
  return MakeMember("cobFav", index, ClassCode::ComboBox,
                    {{"Style", uint8_t{2}},
                     {"Position", Place(1800, 120 + index * 450, 615, 300)},
                     {"TabIndex", tabIndex},
                     {"List", d::List{T("無"), T("1"), T("2")}}});
}

// The stored order of the controls deliberately differs from their TabIndex order, so the tests
// show that focus follows TabIndex and not the order of creation.
class FocusAndKeysTest : public WindowTest {
protected:
  // Stored order differs from the tab order: cmdOther, label, cobFav(1),
  // cmdOK, cobFav(0), fraOff (disabled, holding cmdHidden).
  static void SetUpTestSuite() {
    WindowSource w("tKeys", {{"Caption", T("Keys")}, {"BorderStyle", uint8_t{3}},
                             {"ClientRect", d::ClientRect{0, 0, 4500, 3000}}});
    auto& c = w.Form().children;
    c.push_back(Button("cmdOther", 3));
    c.push_back(MakeRecord("lblNote", ClassCode::Label,
                           {{"Caption", T("note")}, {"Position", Place(3000, 120, 900, 255)}, {"TabIndex", uint16_t{0}}}));
    c.push_back(Box(1, 1));
    // cmdOK is both the default and the cancel button, so Enter and Esc can each reach it from
    // elsewhere.
    c.push_back(Button("cmdOK", 4, {{"Default", true}, {"Cancel", true}}));
    c.push_back(Box(0, 2));
    w.Register();
  }

  // Every Click and every cobFav LostFocus is appended to events_ as it happens, so tests compare
  // exact sequences. The window is shown and activated here, so each test starts with the focus
  // already placed.
  void SetUp() override {
    form_ = std::make_shared<TestForm>("tKeys");
    for (const char* b : {"cmdOK", "cmdOther"})
      form_->Bind(b, Event::Click, [this, b] { events_.push_back(std::string(b) + "_Click"); });
    form_->BindIndexed("cobFav", Event::LostFocus, [this](Integer i) {
      events_.push_back("cobFav(" + std::to_string(i.Value()) + ")_LostFocus");
    });
    window_ = &ShowActive(*form_);
  }

  QWidget* W(const char* name) const { return Find<QWidget>(*form_, name); }
  static QWidget* Focused() { return QApplication::focusWidget(); }

  std::shared_ptr<TestForm> form_;
  QWidget* window_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(FocusAndKeysTest, FocusStartsOnTheFirstControlInTabOrderAndTabFollowsTabIndex) {
  // The label holds TabIndex 0 but takes no focus, so the first focus goes to TabIndex 1, which is
  // cobFav(1).
  EXPECT_EQ(Focused(), W("cobFav(1)")) << "the label, first in tab order, takes no focus";
  // TabIndex 2, 3 and 4 follow, then Tab wraps back to cobFav(1).
  const std::vector<const char*> forward = {"cobFav(0)", "cmdOther", "cmdOK", "cobFav(1)"};
  for (const char* expected : forward) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), W(expected)) << expected;
  }
  // Shift+Tab from cobFav(1) wraps backwards to cmdOK.
  QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), W("cmdOK"));
}

struct KeyCase {
  const char* focus;
  Qt::Key key;
  const char* pressed;  // the button whose Click runs
};

TEST_F(FocusAndKeysTest, EnterEscAndSpacePressTheRightButton) {
  const KeyCase cases[] = {
      {"cobFav(0)", Qt::Key_Return, "cmdOK"},     // the default button
      {"cmdOther", Qt::Key_Return, "cmdOther"},   // a focused button takes Enter itself
      {"cmdOK", Qt::Key_Enter, "cmdOK"},
      {"cmdOther", Qt::Key_Escape, "cmdOK"},      // the cancel button, whatever has the focus
      {"cobFav(1)", Qt::Key_Escape, "cmdOK"},
      {"cmdOther", Qt::Key_Space, "cmdOther"},    // space presses the focused button
  };
  for (const KeyCase& c : cases) {
    // The events are cleared after moving the focus, so a LostFocus caused by setFocus does not
    // count. Each key must then produce exactly one Click.
    W(c.focus)->setFocus();
    events_.clear();
    QTest::keyClick(Focused(), c.key);
    EXPECT_EQ(events_, std::vector<std::string>{std::string(c.pressed) + "_Click"})
        << c.focus << " key " << c.key;
  }
}

TEST_F(FocusAndKeysTest, ABoxLosesTheFocusBeforeTheClickOfTheButtonThatTookIt) {
  W("cobFav(0)")->setFocus();
  events_.clear();
  QTest::mouseClick(W("cmdOther"), Qt::LeftButton);
  // The LostFocus of the box must come before the Click of the button that took the focus from it.
  EXPECT_EQ(events_, (std::vector<std::string>{"cobFav(0)_LostFocus", "cmdOther_Click"}));
}

TEST_F(FocusAndKeysTest, OpeningTheBoxsOwnListIsNoLossOfFocus) {
  auto* box = static_cast<QComboBox*>(W("cobFav(1)"));
  box->setFocus();
  events_.clear();
  // The short waits let the popup's show and hide events be processed; neither may count as the
  // box losing focus.
  box->showPopup();
  QTest::qWait(20);
  box->hidePopup();
  QTest::qWait(20);
  EXPECT_TRUE(events_.empty());
  // Only leaving the box with Tab raises its LostFocus.
  QTest::keyClick(Focused(), Qt::Key_Tab);
  EXPECT_EQ(events_, std::vector<std::string>{"cobFav(1)_LostFocus"});
}

TEST_F(FocusAndKeysTest, AnotherApplicationTakingTheFocusIsNoLossOfFocus) {
  W("cobFav(1)")->setFocus();
  events_.clear();
  // Deactivating and then reactivating the window must not raise LostFocus on the box that holds
  // the focus.
  QApplication::setActiveWindow(nullptr);  // the window is deactivated
  QApplication::setActiveWindow(window_);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace lukora::test
