#pragma once
// The runtime's side of a Form, out of the program code's sight: the
// handlers its window class bound, and the window built for it while it is
// loaded. The forms runtime (and a test that stands in for it) reaches them
// through FormInternals; the program code uses Forms.h alone.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/Forms.h"

namespace lukora {

// The shapes of the program's handlers.
using PlainHandler = std::function<void()>;                            // Click, LostFocus, Load
using IndexedHandler = std::function<void(Integer index)>;             // a control array member's event
using ArgumentHandler = std::function<void(const Variant& argument)>;  // the tab control's Click
using UnloadHandler = std::function<void(Integer& cancel)>;            // the window's Unload
using Handler = std::variant<PlainHandler, IndexedHandler, ArgumentHandler, UnloadHandler>;

// The events by number, for a table with one entry per event.
inline constexpr size_t kEventCount = 4;
static_assert(static_cast<size_t>(Event::Unload) + 1 == kEventCount);

// One handler as its window class bound it.
struct FormBinding {
  std::string control;  // empty for the window's own events
  Event event;
  Handler handler;
};

// What a built window offers the Form that owns it; implemented by the runtime.
class FormWindow {
public:
  virtual ~FormWindow() = default;
  virtual lukora::Control* FindControl(std::string_view name) const = 0;
  // The members of a control array, indexed by their array index (gaps are null).
  virtual std::vector<lukora::Control*> FindArray(std::string_view name) const = 0;
};

class FormInternals {
public:
  // In the order the window class bound them.
  static const std::vector<FormBinding>& Bindings(const Form& form) { return form.bindings_; }
  // The built window; null while the form is not loaded.
  static FormWindow* Window(const Form& form) { return form.window_.get(); }
  static void AttachWindow(Form& form, std::unique_ptr<FormWindow> window) { form.window_ = std::move(window); }
  static std::unique_ptr<FormWindow> DetachWindow(Form& form) { return std::move(form.window_); }
};

}  // namespace lukora
