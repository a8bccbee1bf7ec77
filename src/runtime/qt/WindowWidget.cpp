/*
 * Implements the built window's top-level widget: a client child that holds the controls, an
 * optional menu bar laid above it, and a hand-drawn border. Arrange derives every geometry from
 * clientSize_, border_ and menuBar_, so it must follow SetClientSize, SetDrawnBorder and the
 * menu's creation. Tab moves through focusOrder_, skipping widgets hidden, disabled or clipped out
 * of sight. Enter and Esc press the default and cancel buttons, and a close request is refused and
 * handed to the close handler.
 */
#include "runtime/qt/WindowWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <qdrawutil.h>

namespace lukora::qt {
namespace {

// The widget lies, at least in part, within every one of its containers
// (the tab control holds the pages of other tabs far to the left).
bool LiesWithinContainers(const QWidget* widget) {
  QRect area = widget->rect();
  if (area.isEmpty()) return false;
  // Walks up to the window, moving the area into each parent's coordinates and clipping it to that
  // parent; a widget placed wholly outside any container fails.
  for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
    area.translate(w->pos());
    area = area.intersected(w->parentWidget()->rect());
    if (area.isEmpty()) return false;
  }
  return true;
}

}  // namespace

WindowWidget::WindowWidget() : client_(new QWidget(this)) {
  client_->setObjectName(QStringLiteral("client"));
  client_->setAutoFillBackground(true);
  setAutoFillBackground(true);
}

QMenuBar* WindowWidget::MenuBar() {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
  }
  return menuBar_;
}

void WindowWidget::SetClientSize(int width, int height) {
  clientSize_ = QSize(width, height);
  client_->resize(clientSize_);
}

void WindowWidget::SetDrawnBorder(int pixels) { border_ = pixels; }

void WindowWidget::Arrange(bool resizable) {
  int menuHeight = 0;
  if (menuBar_) {
    // heightForWidth lets a menu bar whose items wrap take more than one row; a bar that reports
    // no such height falls back to its size hint.
    menuHeight = menuBar_->heightForWidth(clientSize_.width());
    if (menuHeight <= 0) menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(border_, border_, clientSize_.width(), menuHeight);
  }
  client_->setGeometry(border_, border_ + menuHeight, clientSize_.width(), clientSize_.height());
  // A 300x200 client with a 20-pixel menu and a 2-pixel border gives 304x224.
  const QSize whole(clientSize_.width() + 2 * border_, clientSize_.height() + menuHeight + 2 * border_);
  if (resizable)
    resize(whole);
  else
    setFixedSize(whole);
}

void WindowWidget::SetFocusOrder(std::vector<QWidget*> order) {
  focusOrder_.assign(order.begin(), order.end());
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool WindowWidget::CanTakeFocus(QWidget* widget) const {
  return widget && widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
         LiesWithinContainers(widget);
}

int WindowWidget::PositionInOrder(QWidget* focused) const {
  for (size_t i = 0; i < focusOrder_.size(); ++i) {
    QWidget* w = focusOrder_[i];
    // A composite control counts as focused when the focus lies on one of its children.
    if (w && focused && (w == focused || w->isAncestorOf(focused))) return static_cast<int>(i);
  }
  return -1;
}

void WindowWidget::FocusFirst() {
  for (const auto& w : focusOrder_)
    if (CanTakeFocus(w)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

bool WindowWidget::focusNextPrevChild(bool next) {
  const int count = static_cast<int>(focusOrder_.size());
  if (count == 0) return QWidget::focusNextPrevChild(next);
  const int current = PositionInOrder(focusWidget());
  const int step = next ? 1 : -1;
  // With nothing in the order focused, Tab starts at index 0 and Shift+Tab at the last entry.
  int i = current < 0 ? (next ? -1 : count) : current;
  for (int tries = 0; tries < count; ++tries) {
    // Adding count before the second modulo keeps the index non-negative when stepping back from
    // 0: with count 3, (0 - 1) % 3 is -1, and (-1 + 3) % 3 is 2.
    i = ((i + step) % count + count) % count;
    if (CanTakeFocus(focusOrder_[i])) {
      focusOrder_[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  // Even when no widget can take the focus, true is returned, so Qt's own chain never moves the
  // focus instead.
  return true;
}

void WindowWidget::Press(QPushButton* button) {
  if (button && button->isVisibleTo(button->window()) && button->isEnabled()) button->click();
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
  // Keypad Enter carries the keypad modifier, which is masked off so the key still counts as
  // plain.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // A focused button takes Enter itself; otherwise the default button.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && isAncestorOf(focused))
      Press(focused);
    else
      Press(defaultButton_);
    return;
  }
  if (plain && event->key() == Qt::Key_Escape) {
    Press(cancelButton_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The runtime decides: it runs the Unload handler and unloads the window,
  // which hides it.
  event->ignore();
  // Without a close handler, the close is simply refused.
  if (closeHandler_) closeHandler_();
}

void WindowWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (border_ <= 0) return;
  QPainter painter(this);
  // A one-pixel border is a single line in the shadow colour; the rectangle is shrunk by one
  // because drawRect with a one-pixel pen covers a pixel beyond the width.
  if (border_ == 1) {
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  // A raised dialog frame: two bevelled lines and the face colour inside.
  qDrawWinPanel(&painter, rect(), palette(), false);
}

}  // namespace lukora::qt
