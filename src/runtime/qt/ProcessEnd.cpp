#include "runtime/qt/ProcessEnd.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "runtime/FormInternals.h"
#include "runtime/LoadedForms.h"
#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/FocusTracker.h"

namespace lukora::qt {
namespace {

// The windows taken as the process ends. They are not destroyed: Qt's
// statics may be gone by then. The list itself is never freed either, so
// that a leak checker sees them still reachable.
std::vector<std::unique_ptr<FormWindow>>& TakenWindows() {
  static auto* windows = new std::vector<std::unique_ptr<FormWindow>>;
  return *windows;
}

void TakeLoadedWindows() {
  const std::vector<std::shared_ptr<Form>> loaded = LoadedForms::Instance().Snapshot();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    Form& form = **it;
    std::unique_ptr<FormWindow> window = FormInternals::DetachWindow(form);
    if (auto* built = dynamic_cast<BuiltWindow*>(window.get())) built->MarkUnloaded();
    LoadedForms::Instance().Remove(form);
    if (window) TakenWindows().push_back(std::move(window));
  }
}

}  // namespace

void TakeWindowsAtProcessEnd() {
  // Made before the exit handler is registered, so that they are destroyed
  // after it has run.
  LoadedForms::Instance();
  FocusTracker::Instance();
  TakenWindows();
  static const bool registered = std::atexit(&TakeLoadedWindows) == 0;
  (void)registered;
}

}  // namespace lukora::qt
