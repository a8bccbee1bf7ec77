#include "runtime/qt/Windows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include "description/Reader.h"
#include "runtime/DescriptionTable.h"
#include "runtime/FormInternals.h"
#include "runtime/LoadedForms.h"
#include "runtime/qt/Builder.h"
#include "runtime/qt/FocusTracker.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/FormRecord.h"
#include "runtime/qt/Handlers.h"
#include "runtime/qt/WindowName.h"

namespace lukora {
namespace qt {
namespace {

[[noreturn]] void Fail(const Form& form, const std::string& why) {
  throw RuntimeError(ErrorKind::MemberCallFailed, "window " + form.DescriptionName() + " " + why);
}

std::shared_ptr<Form> Hold(Form& form) {
  std::shared_ptr<Form> held = form.weak_from_this().lock();
  if (!held) Fail(form, "is not held by a shared_ptr (make it with std::make_shared or DefaultInstance)");
  return held;
}

std::unique_ptr<BuiltWindow> Build(Form& form, const std::shared_ptr<Form>& held) {
  const DescriptionEntry* entry = FindDescription(form.DescriptionName());
  if (!entry) Fail(form, "has no stored description");
  auto read = description::ReadDescription(description::Bytes(entry->data, entry->size));
  if (!read) Fail(form, "cannot be built: its description does not read: " + read.error().ToString());
  if (read->header.window.bytes != entry->guid)
    Fail(form, "cannot be built: the description's window GUID differs from its entry in the table");
  try {
    std::unique_ptr<BuiltWindow> window = BuildWindow(form.DescriptionName(), *read);
    window->Bind(held);
    return window;
  } catch (const BuildProblem& problem) {
    Fail(form, std::string("cannot be built: ") + problem.what());
  }
}

// The deferred deletion of an unloaded window: its widgets may still be on
// the call stack (the button whose handler unloaded the window).
class RetiredWindow : public QObject {
public:
  explicit RetiredWindow(std::unique_ptr<FormWindow> window) : window_(std::move(window)) {}

private:
  std::unique_ptr<FormWindow> window_;
};

void PlaceOnFirstShow(BuiltWindow& window, QWidget* owner) {
  WindowWidget& widget = window.Widget();
  const WindowSettings& settings = window.Settings();
  QScreen* screen = owner ? owner->screen() : widget.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  auto centreOn = [&](const QRect& area) { widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2)); };
  switch (settings.startPosition) {
    case WindowSettings::kCentreOnOwner:
      centreOn(owner && owner->isVisible() ? owner->frameGeometry() : available);
      break;
    case WindowSettings::kCentreOnScreen:
      centreOn(available);
      break;
    case WindowSettings::kManual:
      widget.move(settings.manualLeft, settings.manualTop);
      break;
    default:
      break;
  }
}

// A window just shown cannot paint until the window system has exposed it,
// which it reports through the event queue; until then a repaint is dropped
// and the window paints only once the program next yields. So a window that
// is not exposed yet has the window system's events handled first (input
// excluded), waiting a short while at most.
void AwaitExposure(QWidget& widget) {
  QWindow* handle = widget.windowHandle();
  if (!handle || handle->isExposed()) return;
  constexpr int kMostMs = 200;
  const QDeadlineTimer deadline(kMostMs);
  while (!handle->isExposed() && !deadline.hasExpired()) {
    QTimer::singleShot(2, QCoreApplication::instance(), [] {});
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

void DestroyWindow(Form& form) {
  const std::shared_ptr<Form> held = form.weak_from_this().lock();
  std::unique_ptr<FormWindow> detached = FormInternals::DetachWindow(form);
  if (auto* window = dynamic_cast<BuiltWindow*>(detached.get())) {
    window->MarkUnloaded();
    if (window->ModalLoop()) window->ModalLoop()->quit();
    // The owner takes the keyboard back, as on the platform the program was
    // written for; activated before the window goes, so that the display
    // server does not hand the focus elsewhere first.
    QWidget* owner = window->Owner();
    if (owner && owner->isVisible() && window->Widget().isActiveWindow()) owner->activateWindow();
    window->Widget().hide();
  }
  LoadedForms::Instance().Remove(form);
  if (detached) {
    if (QCoreApplication::instance())
      (new RetiredWindow(std::move(detached)))->deleteLater();
    else
      detached.reset();
  }
  EndProgramIfDone();
}

void ShowWindow(Form& form, Form* owner, bool modal) {
  const std::shared_ptr<Form> held = Hold(form);
  if (!form.IsLoaded()) Global::Load(form);
  if (!form.IsLoaded()) return;  // its Load handler unloaded it
  BuiltWindow& window = BuiltWindowOf(form);
  WindowWidget& widget = window.Widget();
  if (widget.isVisible()) {
    if (modal) Fail(form, "is shown already and cannot be shown modal");
    widget.raise();
    widget.activateWindow();
    return;
  }
  QWidget* ownerWidget = owner && owner != &form && owner->IsLoaded() ? &BuiltWindowOf(*owner).Widget() : nullptr;
  window.Owner() = ownerWidget;
  // Shown over an owner, the window is a dialog to the window system,
  // transient for its owner; the type is set before the native window is
  // made (a hidden window that had one gets a new one).
  const Qt::WindowFlags flags = FrameFlags(window.Settings(), ownerWidget != nullptr);
  if (widget.windowFlags() != flags) widget.setWindowFlags(flags);
  widget.winId();
  if (ownerWidget) {
    ownerWidget->winId();
    widget.windowHandle()->setTransientParent(ownerWidget->windowHandle());
  } else {
    widget.windowHandle()->setTransientParent(nullptr);
  }
  if (!window.Settings().hasCaption) ClearWindowName(widget);
  const bool first = !window.ShownOnce();
  if (first) PlaceOnFirstShow(window, ownerWidget);
  widget.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  widget.show();
  widget.activateWindow();
  if (first) {
    window.SetShownOnce();
    widget.FocusFirst();
  }
  if (!modal) return;

  QEventLoop loop;
  window.ModalLoop() = &loop;
  loop.exec(QEventLoop::DialogExec);
  // The window is unloaded by now, or the application is ending; it may be
  // gone, so only a window still loaded is touched.
  if (form.IsLoaded()) {
    BuiltWindow& still = BuiltWindowOf(form);
    if (still.ModalLoop() == &loop) still.ModalLoop() = nullptr;
  }
}

void RepaintWindow(Form& form) {
  BuiltWindow& window = BuiltWindowOf(form);
  if (!window.Widget().isVisible()) return;
  AwaitExposure(window.Widget());
  window.Widget().repaint();
}

void InstallRuntime() {
  InstallFontSubstitutions();
  if (!qApp) return;
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QApplication::setFont(DefaultFont());
  QApplication::setQuitOnLastWindowClosed(false);
  FocusTracker::Instance().Start();
}

void DestroyAllWindows() {
  const auto loaded = LoadedForms::Instance().Snapshot();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) DestroyWindow(**it);
  if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* WindowWidgetOf(const Form& form) {
  auto* window = dynamic_cast<BuiltWindow*>(FormInternals::Window(form));
  return window ? &window->Widget() : nullptr;
}

}  // namespace qt

// --- Global

namespace Global {

void Load(Form& form) {
  if (form.IsLoaded()) return;
  const std::shared_ptr<Form> held = qt::Hold(form);
  std::unique_ptr<qt::BuiltWindow> window = qt::Build(form, held);
  window->Widget().SetCloseHandler([weak = std::weak_ptr<Form>(held)] {
    if (const std::shared_ptr<Form> f = weak.lock()) qt::DispatchHandler(*f, [&] { Global::Unload(*f); });
  });
  const PlainHandler* load = window->BoundLoadHandler();
  FormInternals::AttachWindow(form, std::move(window));
  LoadedForms::Instance().Add(held);
  if (load) {
    try {
      qt::RunHandler(form, *load);
    } catch (...) {
      // A window whose Load failed is not left loaded half set up.
      if (form.IsLoaded()) qt::DestroyWindow(form);
      throw;
    }
  }
}

void Unload(Form& form) {
  if (!form.IsLoaded()) return;
  qt::BuiltWindow& window = qt::BuiltWindowOf(form);
  if (window.Unloading()) return;
  const std::shared_ptr<Form> held = form.weak_from_this().lock();
  if (const UnloadHandler* unload = window.BoundUnloadHandler()) {
    Integer cancel = 0;
    window.SetUnloading(true);
    try {
      qt::RunHandler(form, [&] { (*unload)(cancel); });
    } catch (...) {
      if (form.IsLoaded()) window.SetUnloading(false);
      throw;
    }
    if (!form.IsLoaded()) return;
    window.SetUnloading(false);
    if (cancel != 0) return;
  }
  qt::DestroyWindow(form);
}

}  // namespace Global

// --- the Form's members that reach the window system

void Form::Show() { qt::ShowWindow(*this, nullptr, false); }

void Form::Show(Long modal, Form& owner) {
  if (modal != 0 && modal != 1)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       DescriptionName() + ".Show: modal " + std::to_string(modal.Value()) + " is not 0 or 1");
  qt::ShowWindow(*this, &owner, modal == 1);
}

void Form::Refresh() { qt::RepaintWindow(*this); }

}  // namespace lukora
