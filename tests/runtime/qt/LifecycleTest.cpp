// Load, Unload, Show (modeless and modal), the close box, Global.Forms, and
// errors that reach the runtime.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "TestWindows.h"
#include "runtime/qt/Windows.h"

namespace lukora::test {
namespace {

using d::ClassCode;

// Registers a window with the given properties, BorderStyle 3, and one OK button. With
// defaultButton set, the button is both default and cancel, so Esc clicks it; the modal tests rely
// on this.
void RegisterSimpleWindow(const char* name, std::vector<Prop> formProps, bool defaultButton = false) {
  formProps.push_back({"BorderStyle", uint8_t{3}});
  WindowSource w(name, std::move(formProps));
  std::vector<Prop> button{{"Caption", T("OK")}, {"Position", Place(120, 120, 1200, 375)}, {"TabIndex", uint16_t{0}}};
  // The comma operator runs both push_back calls under the single if.
  if (defaultButton) button.push_back({"Default", true}), button.push_back({"Cancel", true});
  w.Form().children.push_back(MakeRecord("cmdOK", ClassCode::CommandButton, std::move(button)));
  w.Register();
}

class LifecycleTest : public WindowTest {
protected:
  static void SetUpTestSuite() {
    for (const char* name : {"tFirst", "tSecond", "tThird"})
      RegisterSimpleWindow(name, {{"Caption", T(name)}, {"ClientRect", d::ClientRect{0, 0, 3000, 1500}},
                                  {"StartUpPosition", uint8_t{2}}});
    RegisterSimpleWindow("tDialog",
                         {{"Caption", T("ﾊﾞｰｼﾞｮﾝ情報 Lukora")}, {"ClientRect", d::ClientRect{45, 330, 2400, 1200}},
                          {"StartUpPosition", uint8_t{1}}},
                         true);
    // tSplash has ControlBox false and no Caption, which is what the frameless-window test checks.
    RegisterSimpleWindow("tSplash", {{"ControlBox", false}, {"ClientRect", d::ClientRect{45, 45, 3000, 1500}},
                                     {"StartUpPosition", uint8_t{2}}});
  }

  static std::shared_ptr<TestForm> Make(const char* name) { return std::make_shared<TestForm>(name); }
  // Walks Global::Forms from index 0 to Count − 1 and collects each entry's description name, so
  // the result follows the list's own order.
  static std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (Integer i = 0; i < Global::Forms().Count(); ++i) names.push_back(Global::Forms().Item(i).DescriptionName());
    return names;
  }
};

TEST_F(LifecycleTest, FormsListsLoadedWindowsInLoadOrderAndUnloadRemovesOnlyItsOwnEntry) {
  auto first = Make("tFirst"), second = Make("tSecond"), third = Make("tThird");
  Global::Load(*first);
  Global::Load(*second);
  Global::Load(*third);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"tFirst", "tSecond", "tThird"}));
  Global::Unload(*second);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"tFirst", "tThird"}));
  // After the unload only two entries remain, so index 2 is out of range and Item throws.
  EXPECT_THROW(Global::Forms().Item(2), RuntimeError);
  Global::Load(*second);
  // A window loaded again is added at the end of the list, not back in its old place.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"tFirst", "tThird", "tSecond"}));
  Global::Unload(*first);
  Global::Unload(*first);  // not loaded: nothing
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"tThird", "tSecond"}));
}

// The first Show loads the window, running the Load handler while the window is still hidden, and
// then shows it. The second Show finds the window already loaded and only shows it.
TEST_F(LifecycleTest, LoadRunsTheLoadHandlerOnceAndShowLoadsOnlyWhatIsNotLoaded) {
  auto form = Make("tFirst");
  int loads = 0;
  form->BindLoad([&] {
    ++loads;
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_FALSE(WidgetOf(*form).isVisible()) << "Load builds the window hidden";
  });
  form->Show();
  form->Show();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(WidgetOf(*form).isVisible());
  // Refresh is called on the visible window; any exception from it would fail the test.
  form->Refresh();
}

TEST_F(LifecycleTest, UnloadHandlerRunsWhileTheWindowIsStillLoadedAndListedAndMayCancel) {
  auto form = Make("tFirst");
  int unloads = 0;
  Integer cancelWith = 1;
  // A nonzero cancel keeps the window loaded. The handler runs while the window is still loaded
  // and still the one entry in Forms.
  form->BindUnload([&](Integer& cancel) {
    ++unloads;
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_EQ(Global::Forms().Count(), 1);
    Global::Unload(*form);  // from inside its own Unload: nothing
    cancel = cancelWith;
  });
  Global::Load(*form);
  Global::Unload(*form);
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(form->IsLoaded()) << "the handler set the cancel flag";
  cancelWith = 0;
  Global::Unload(*form);
  EXPECT_EQ(unloads, 2);
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_EQ(Global::Forms().Count(), 0);
}

// Closing the widget runs the window's Unload handler if it has one. A window without a handler is
// unloaded as well.
TEST_F(LifecycleTest, CloseBoxRunsTheUnloadHandlerThenUnloads) {
  auto withHandler = Make("tFirst"), without = Make("tSecond");
  int unloads = 0;
  withHandler->BindUnload([&](Integer&) { ++unloads; });
  withHandler->Show();
  without->Show();
  WidgetOf(*withHandler).close();
  WidgetOf(*without).close();
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(withHandler->IsLoaded());
  EXPECT_FALSE(without->IsLoaded());
}

TEST_F(LifecycleTest, HandlerThatUnloadsItsOwnWindowReturnsThroughAValidInstance) {
  std::weak_ptr<TestForm> watch;
  bool aliveAfterUnload = false;
  {
    auto form = Make("tFirst");
    watch = form;
    // The handler captures a raw pointer, so the lambda itself keeps nothing alive. Once the block
    // ends, the instance is held only by what the runtime keeps.
    form->Bind("cmdOK", Event::Click, [&, raw = form.get()] {
      Global::Unload(*raw);
      aliveAfterUnload = !watch.expired() && raw->DescriptionName() == "tFirst";
    });
    form->Show();
  }  // only the runtime holds the window now
  static_cast<QPushButton*>(Find<QWidget>(*watch.lock(), "cmdOK"))->click();
  EXPECT_TRUE(aliveAfterUnload);
  EXPECT_TRUE(watch.expired()) << "once unloaded and its handler done, nothing holds the instance";
}

// The 20 ms timer fires inside the modal loop that Show(1, owner) runs, and Show returns only once
// the dialog has unloaded. Esc clicks the cancel button cmdOK, whose Click unloads the dialog.
TEST_F(LifecycleTest, ModalShowCentresOnTheOwnerBlocksItAndReturnsOnUnload) {
  auto owner = Make("tFirst"), dialog = Make("tDialog");
  owner->Show();
  WidgetOf(*owner).move(100, 80);
  bool sawModal = false;
  QTimer::singleShot(20, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    sawModal = modal && modal == qt::WindowWidgetOf(*dialog);
    // The dialog's centre must lie within 2 pixels (Manhattan distance) of the owner's centre.
    EXPECT_LE((modal->geometry().center() - WidgetOf(*owner).geometry().center()).manhattanLength(), 2);
    QTest::keyClick(modal, Qt::Key_Escape);  // the cancel button
  });
  dialog->Bind("cmdOK", Event::Click, [&] { Global::Unload(*dialog); });
  dialog->Show(1, *owner);
  EXPECT_TRUE(sawModal);
  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The short wait lets the activation events that follow the dialog's close arrive before
  // activeWindow is checked.
  QTest::qWait(10);
  EXPECT_EQ(QApplication::activeWindow(), &WidgetOf(*owner)) << "the owner takes the keyboard back";
}

TEST_F(LifecycleTest, ModalShowOverAnOwnerIsADialogTransientForItWithOnlyTheButtonsItsRecordGrants) {
  auto owner = Make("tFirst"), dialog = Make("tDialog");
  owner->Show();
  Qt::WindowFlags flags;
  QWindow* transientParent = nullptr;
  // The flags and the transient parent are read inside the modal loop, because the dialog is gone
  // once Show returns.
  QTimer::singleShot(20, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    flags = modal->windowFlags();
    transientParent = modal->windowHandle()->transientParent();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  dialog->Bind("cmdOK", Event::Click, [&] { Global::Unload(*dialog); });
  dialog->Show(1, *owner);
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_EQ(transientParent, WidgetOf(*owner).windowHandle());
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(WidgetOf(*owner).windowType(), Qt::Window) << "the owner, shown with none, stays a plain window";
  EXPECT_EQ(WidgetOf(*owner).windowHandle()->transientParent(), nullptr);
}

TEST_F(LifecycleTest, ModalShowReturnsWhenTheCloseBoxUnloadsTheDialog) {
  auto owner = Make("tFirst"), dialog = Make("tDialog");
  owner->Show();
  // Closing with the close box must also unload the dialog and end Show.
  QTimer::singleShot(20, [] { QApplication::activeModalWidget()->close(); });
  dialog->Show(1, *owner);
  EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(LifecycleTest, WindowWithoutCaptionOrControlBoxHasNoTitleBarAndDrawsItsBorder) {
  auto splash = Make("tSplash");
  splash->Show();
  QWidget& window = WidgetOf(*splash);
  SaveScreen(window, "splash-border");
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  // 3000 × 1500 units at 15 per pixel give 200 × 100 pixels. A 3-pixel border on each side makes
  // 206 × 106, and the client starts at (3, 3).
  EXPECT_EQ(window.size(), QSize(200 + 6, 100 + 6));
  const QImage image = window.grab().toImage();
  // Column 0 lies in the drawn border, so its colour must differ from the window's background.
  EXPECT_NE(image.pixelColor(0, 50), window.palette().color(QPalette::Window)) << "the drawn border";
  EXPECT_EQ(Find<QWidget>(*splash, "client")->pos(), QPoint(3, 3));
}

// A Load handler that throws leaves the window neither loaded nor listed in Forms, and Load passes
// the error on to its caller.
TEST_F(LifecycleTest, LoadHandlerErrorLeavesTheWindowUnloaded) {
  auto form = Make("tFirst");
  form->BindLoad([] { throw RuntimeError(ErrorKind::Overflow); });
  EXPECT_THROW(Global::Load(*form), RuntimeError);
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_EQ(Global::Forms().Count(), 0);
}

TEST_F(LifecycleTest, ErrorLeavingAHandlerIsReportedAndTheProgramGoesOn) {
  auto form = Make("tFirst");
  int clicks = 0;
  // The first click throws a RuntimeError; the second throws a plain std::runtime_error. Both are
  // caught by the runtime rather than escaping the event loop.
  form->Bind("cmdOK", Event::Click, [&] {
    if (++clicks == 1) throw RuntimeError(ErrorKind::IndexOutOfBounds, "fraRootTab(4)");
    throw std::runtime_error("not a run-time error");
  });
  form->Show();
  auto* button = static_cast<QPushButton*>(Find<QWidget>(*form, "cmdOK"));
  QString title, text;
  // CloseNextModal is set up before each click, because the report box is modal and the click
  // returns only after the box closes.
  CloseNextModal([&](QWidget& box) {
    title = box.windowTitle();
    text = static_cast<QMessageBox&>(box).text();
  });
  button->click();
  EXPECT_EQ(title, QStringLiteral("Lukora"));
  // An IndexOutOfBounds error is reported with the number '9' and the text "Subscript out of
  // range".
  EXPECT_TRUE(text.contains(QStringLiteral("'9'"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Subscript out of range"))) << text.toStdString();
  EXPECT_TRUE(form->IsLoaded());

  CloseNextModal();
  button->click();
  EXPECT_EQ(clicks, 2) << "the window goes on taking input";
}

TEST_F(LifecycleTest, ShowMessageIsAModalBoxWithTheTitleTheTextAndOneOkButton) {
  QWidget* shown = nullptr;
  QString title, text;
  int buttons = 0;
  CloseNextModal([&](QWidget& box) {
    shown = &box;
    auto& message = static_cast<QMessageBox&>(box);
    title = message.windowTitle();
    text = message.text();
    buttons = static_cast<int>(message.buttons().size());
    EXPECT_EQ(message.icon(), QMessageBox::NoIcon);
  });
  // The box has a single button, and ShowMessage returns 1 for it.
  EXPECT_EQ(ShowMessage(FromUtf8("現時点ではｼｽﾃﾑ情報を使用できません"), 0), 1);
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(title, QStringLiteral("Lukora"));
  EXPECT_EQ(text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
  EXPECT_EQ(buttons, 1);
}

TEST_F(LifecycleTest, DoPendingEventsHandlesWhatIsPendingAndWaitsWhenNothingIs) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  DoPendingEvents();
  EXPECT_TRUE(ran);
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 20; ++i) DoPendingEvents();
  // Twenty polls with nothing pending must take at least 20 ms, which is at least 1 ms per idle
  // poll on average.
  EXPECT_GE(clock.elapsed(), 20) << "an idle poll waits a little instead of spinning";
}

}  // namespace
}  // namespace lukora::test
