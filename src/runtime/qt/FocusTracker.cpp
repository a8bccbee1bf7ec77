#include "runtime/qt/FocusTracker.h"

#include <QApplication>

#include "runtime/qt/BuiltWindow.h"

namespace lukora::qt {

FocusTracker& FocusTracker::Instance() {
  static FocusTracker* tracker = new FocusTracker;  // lives as long as the process
  return *tracker;
}

void FocusTracker::Start() {
  if (started_ || !qApp) return;
  started_ = true;
  connect(qApp, &QApplication::focusChanged, this, &FocusTracker::OnFocusChanged);
  connect(qApp, &QObject::destroyed, this, [this] { started_ = false; });
}

void FocusTracker::Register(QWidget* focusWidget, BuiltWindow* window, const BuiltControl* control) {
  entries_.insert(focusWidget, Entry{window, control});
}

void FocusTracker::Forget(const BuiltWindow* window) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->window == window)
      it = entries_.erase(it);
    else
      ++it;
  }
  if (current_ && !entries_.contains(current_)) current_ = nullptr;
}

QWidget* FocusTracker::ControlWidgetOf(QWidget* widget) const {
  for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (entries_.contains(w)) return w;
  return nullptr;
}

void FocusTracker::OnFocusChanged(QWidget*, QWidget* now) {
  // Another application has the focus, or a popup of the program (a
  // drop-down list, a menu) has taken it for a while: no move.
  if (!now || now->window()->windowType() == Qt::Popup) return;
  QWidget* next = ControlWidgetOf(now);
  // A part of the program that is not a control (a message box): the
  // control keeps the role of the one that had the focus.
  if (!next) return;
  QWidget* previous = current_;
  current_ = next;
  if (!previous || previous == next) return;
  const auto it = entries_.constFind(previous);
  if (it == entries_.constEnd()) return;
  const Entry left = *it;
  left.window->Raise(*left.control, Event::LostFocus);
}

}  // namespace lukora::qt
