// The process's entry and the message loop: RunProgram, DoPendingEvents,
// the message box and the report of a run-time error.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "runtime/App.h"
#include "runtime/Forms.h"
#include "runtime/LoadedForms.h"
#include "runtime/qt/Handlers.h"
#include "runtime/qt/ProcessEnd.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/Windows.h"

namespace lukora {

int RunProgram(int argc, char** argv, const std::function<void()>& main) {
  // Lukora takes no command line: Qt is given the program's name alone, so
  // that its own options (-reverse, -style, -stylesheet, -platform, ...)
  // have no effect. Qt's environment variables still do, as for every Qt
  // program. The arguments must outlive the application object.
  static char fallbackName[] = "lukora";
  static int qtArgc = 1;
  static char* qtArgv[] = {fallbackName, nullptr};
  std::unique_ptr<QApplication> application;
  if (!QApplication::instance()) {
    if (argc > 0 && argv && argv[0]) qtArgv[0] = argv[0];
    application = std::make_unique<QApplication>(qtArgc, qtArgv);
  }
  qt::InstallRuntime();
  qt::TakeWindowsAtProcessEnd();
  {
    qt::HandlerScope mainRuns;  // main counts as a running handler
    try {
      main();
    } catch (const std::exception& error) {
      qt::ReportFailure(error);
    } catch (...) {
      qt::ReportFailure(RuntimeError(ErrorKind::MemberCallFailed, "an unknown failure left the start-up procedure"));
    }
  }
  if (LoadedForms::Instance().Count() > 0 || qt::RunningHandlers() > 0) {
    qt::SetProgramLoopRunning(true);
    QApplication::exec();
    qt::SetProgramLoopRunning(false);
  }
  qt::DestroyAllWindows();
  return 0;
}

void DoPendingEvents() {
  if (!QCoreApplication::instance()) return;
  QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
  if (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents)) return;
  // Nothing was pending: wait for the next event, a few milliseconds at
  // most, so that a loop polling around this call does not spin a core.
  QTimer::singleShot(3, QCoreApplication::instance(), [] {});
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

Integer ShowMessage(const Text& prompt, Integer buttons) {
  if (buttons != 0)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       "ShowMessage offers the OK button alone (buttons 0), not buttons " +
                           std::to_string(buttons.Value()));
  QMessageBox box(QMessageBox::NoIcon, qt::ToQString(Global::App().Title), qt::ToQString(prompt), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return Integer(1);  // OK
}

void ReportRuntimeError(const RuntimeError& error) {
  const QString title = qt::ToQString(Global::App().Title);
  std::fprintf(stderr, "%s: run-time error %d: %s\n", title.toUtf8().constData(), error.Number(), error.what());
  std::fflush(stderr);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const QString text = QStringLiteral("実行時エラー '%1':\n\n%2").arg(error.Number()).arg(QString::fromUtf8(error.what()));
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace lukora
