#pragma once
// Drives the program through its windows as a user would: find a control's
// widget by its name ("cmdOK", "cobLoto6Like(2)"), choose an entry, move the
// focus, click, press keys, and act on a modal box while it is up. Also the
// scripted clock and generator that put the program into a known state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forms/EmbeddedForms.h"
#include "runtime/Clock.h"
#include "runtime/FormInternals.h"
#include "runtime/Forms.h"
#include "runtime/qt/Windows.h"

namespace lukora::test {

// One application object for the whole test program, with the program's
// window descriptions registered.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lukora-tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    qt::InstallRuntime();
    RegisterEmbeddedDescriptions();
  }
  void TearDown() override {
    qt::DestroyAllWindows();
    app_.reset();
  }

private:
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Deletes the widgets of unloaded windows, which otherwise wait for the
// event loop.
inline void DeleteUnloadedWindows() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The top-level widget of a loaded window, by its class name ("frmMain").
inline QWidget* Window(const QString& form) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == form) return w;
  return nullptr;
}

// A control's widget (or a menu entry's action) inside a loaded window.
template <typename W = QWidget>
W* Find(const QString& form, const QString& control) {
  QWidget* window = Window(form);
  return window ? window->findChild<W*>(control) : nullptr;
}

inline QString Member(const char* array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

inline QString LabelText(const QString& form, const QString& label) {
  auto* w = Find<QLabel>(form, label);
  return w ? w->text() : QStringLiteral("<no label %1>").arg(label);
}

// The handler a window class bound to a control's event (control "" for the
// window's own events), the first so bound; null when there is none or it
// has another shape. A test may put a counting one in its place for a while.
template <typename H>
H* BoundHandler(const Form& window, std::string_view control, Event event) {
  auto& bindings = const_cast<std::vector<FormBinding>&>(FormInternals::Bindings(window));
  const auto b = std::find_if(bindings.begin(), bindings.end(),
                              [&](const FormBinding& f) { return f.control == control && f.event == event; });
  return b == bindings.end() ? nullptr : std::get_if<H>(&b->handler);
}

// Makes the window the active one, so that focus changes happen as they do
// for a user.
inline void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QApplication::processEvents();
}

// Gives the focus to a control, as Tab or a mouse click would.
inline void Focus(QWidget* widget) {
  Activate(widget->window());
  widget->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
}

// Opens the box's list and picks the entry with that text, as the mouse
// does; the box then has the focus.
inline void Choose(QComboBox* box, const QString& text) {
  Focus(box);
  const int i = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << "no entry " << text.toStdString() << " in " << box->objectName().toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
  QApplication::processEvents();
}

inline void Click(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

// The entries of a box, in order.
inline std::vector<QString> Entries(const QComboBox* box) {
  std::vector<QString> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i));
  return out;
}

// While it lives, runs action once on the first modal window (other than
// the one that is modal now) that comes up, from inside that window's own
// event loop.
class WhenModalShown {
public:
  explicit WhenModalShown(std::function<void(QWidget*)> action) : timer_(new QTimer) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, before, action = std::move(action)] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == before) return;
      timer_->stop();
      shown_ = true;
      action(modal);
    });
    timer_->start();
  }
  ~WhenModalShown() { delete timer_; }
  WhenModalShown(const WhenModalShown&) = delete;
  WhenModalShown& operator=(const WhenModalShown&) = delete;

  bool Shown() const { return shown_; }

private:
  QTimer* timer_;
  bool shown_ = false;
};

// The text of a message box.
inline QString MessageText(QWidget* box) {
  if (auto* message = qobject_cast<QMessageBox*>(box)) return message->text();
  QStringList texts;
  for (auto* label : box->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  return texts.join(QStringLiteral("\n"));
}

// A clock that gives the readings in order, then keeps giving the last one;
// it counts the reads.
struct ScriptedClock {
  explicit ScriptedClock(std::vector<double> r) : readings(std::move(r)) {}

  std::vector<double> readings;
  std::function<void(int read)> onRead;  // called before each read returns
  int reads = 0;

  void Install() {
    SetClock([this] {
      const int k = reads++;
      if (onRead) onRead(k);
      return readings[std::min<size_t>(static_cast<size_t>(k), readings.size() - 1)];
    });
  }
};

// A generator that gives the values in order and counts what it gave.
struct ScriptedRandom {
  std::deque<float> values;
  int taken = 0;

  void Install() {
    SetRandomSource([this] {
      ++taken;
      if (values.empty()) {
        ADD_FAILURE() << "the scripted generator ran out of values";
        return 0.0f;
      }
      const float v = values.front();
      values.pop_front();
      return v;
    });
  }
};

}  // namespace lukora::test
