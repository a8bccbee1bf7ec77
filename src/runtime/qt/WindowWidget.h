#pragma once
// The top-level widget of a built window: an optional menu bar above the
// client area, which holds the controls; a border drawn by hand for a window
// without a title bar; the keys that belong to the window as a whole (Enter
// for the default button, Esc for the cancel button, Tab in the stored tab
// order); and the close box, which it hands to the runtime.
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

class QMenuBar;

namespace lukora::qt {

class WindowWidget : public QWidget {
  Q_OBJECT
public:
  WindowWidget();

  // The client area: the controls' parent.
  QWidget* Client() const { return client_; }
  // The menu bar above the client area, created on first use.
  QMenuBar* MenuBar();

  void SetClientSize(int width, int height);
  // A border of that many pixels drawn around the client area (a window
  // without title bar draws its own dialog frame).
  void SetDrawnBorder(int pixels);
  // Sets the window's size from its parts; fixed unless resizable.
  void Arrange(bool resizable);

  void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
  QPushButton* DefaultButton() const { return defaultButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

  // The widgets that take the focus, in tab order.
  void SetFocusOrder(std::vector<QWidget*> order);
  // Gives the focus to the first widget in tab order that can take it.
  void FocusFirst();

  // Called for the close box (or Alt+F4) instead of closing.
  void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool CanTakeFocus(QWidget* widget) const;
  int PositionInOrder(QWidget* focused) const;
  static void Press(QPushButton* button);

  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  int border_ = 0;
  QSize clientSize_;
  QPointer<QPushButton> defaultButton_;
  QPointer<QPushButton> cancelButton_;
  std::vector<QPointer<QWidget>> focusOrder_;
  std::function<void()> closeHandler_;
};

}  // namespace lukora::qt
