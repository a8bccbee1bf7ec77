/*
 * Counts the handlers that are running and decides when the program's message loop ends. Each
 * handler runs inside a HandlerScope whose destructor calls EndProgramIfDone, so once no form is
 * loaded the last handler to return quits the loop. DispatchHandler reports any exception a
 * handler lets out, so that none reaches the loop.
 */
#include "runtime/qt/Handlers.h"

#include <QCoreApplication>
#include <cstdio>

#include "runtime/LoadedForms.h"

namespace lukora::qt {
namespace {

int running = 0;
bool programLoopRunning = false;

}  // namespace

HandlerScope::HandlerScope() { ++running; }

HandlerScope::~HandlerScope() {
  --running;
  EndProgramIfDone();
}

int RunningHandlers() { return running; }

void RunHandler(Form& form, const std::function<void()>& handler) {
  // Holds the form for the length of the call, so a handler that unloads it returns through a live
  // object; the pointer is empty when no shared_ptr owns the form.
  const std::shared_ptr<Form> keep = form.weak_from_this().lock();
  HandlerScope scope;
  handler();
}

void DispatchHandler(Form& form, const std::function<void()>& handler) noexcept {
  try {
    RunHandler(form, handler);
  } catch (const std::exception& error) {
    ReportFailure(error);
  } catch (...) {
    ReportFailure(RuntimeError(ErrorKind::MemberCallFailed, "an unknown failure left a handler"));
  }
}

void ReportFailure(const std::exception& error) noexcept {
  try {
    if (const auto* runtimeError = dynamic_cast<const RuntimeError*>(&error))
      ReportRuntimeError(*runtimeError);
    else
      ReportRuntimeError(RuntimeError(ErrorKind::MemberCallFailed, error.what()));
  } catch (...) {
    std::fputs("Lukora: a run-time error could not be reported\n", stderr);
  }
}

void SetProgramLoopRunning(bool isRunning) { programLoopRunning = isRunning; }

void EndProgramIfDone() {
  if (programLoopRunning && running == 0 && LoadedForms::Instance().Count() == 0) QCoreApplication::exit(0);
}

}  // namespace lukora::qt
