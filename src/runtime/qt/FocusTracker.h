#pragma once
// LostFocus: raised when the focus moves from a control to another control
// of the program. Opening the control's own drop-down list (or a menu) is
// not a move, and neither is another application taking the focus: the
// control that had the focus stays the one that will lose it.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace lukora::qt {

class BuiltWindow;
class BuiltControl;

class FocusTracker : public QObject {
  Q_OBJECT
public:
  static FocusTracker& Instance();
  // Follows the application's focus; call once the application exists.
  void Start();

  void Register(QWidget* focusWidget, BuiltWindow* window, const BuiltControl* control);
  // Drops every control of the window (it is unloaded or destroyed).
  void Forget(const BuiltWindow* window);

private:
  struct Entry {
    BuiltWindow* window;
    const BuiltControl* control;
  };
  void OnFocusChanged(QWidget* old, QWidget* now);
  QWidget* ControlWidgetOf(QWidget* widget) const;

  QHash<QWidget*, Entry> entries_;
  QPointer<QWidget> current_;  // the focus widget of the control that has the focus
  bool started_ = false;
};

}  // namespace lukora::qt
