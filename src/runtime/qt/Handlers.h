#pragma once
// Running the program's handlers. While a handler runs, the runtime holds
// its Form (so a handler that unloads its own window returns through a
// valid instance) and counts it as running: the program's message loop ends
// only when no window is loaded and no handler is running.
#include <exception>
#include <functional>

#include "runtime/Forms.h"

namespace lukora::qt {

// Counts as a running handler for its lifetime.
class HandlerScope {
public:
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

int RunningHandlers();

// Runs a handler of the form; an error that leaves it passes to the caller.
void RunHandler(Form& form, const std::function<void()>& handler);

// Runs a handler from the message loop: an error that leaves it is reported
// (ReportRuntimeError) and the program goes on.
void DispatchHandler(Form& form, const std::function<void()>& handler) noexcept;

// Reports any error that reached the runtime.
void ReportFailure(const std::exception& error) noexcept;

// The program's message loop runs: once no window is loaded and no handler
// runs, it ends.
void SetProgramLoopRunning(bool running);
// Ends the program's loop if nothing holds it any longer.
void EndProgramIfDone();

}  // namespace lukora::qt
