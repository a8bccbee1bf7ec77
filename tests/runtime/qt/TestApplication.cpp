// One QApplication for every test of the binary, set up as the program's
// entry sets it up.
#include <gtest/gtest.h>

#include <QApplication>

#include "runtime/qt/Windows.h"

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    application_ = new QApplication(argc_, argv_);
    lukora::qt::InstallRuntime();
  }
  void TearDown() override {
    lukora::qt::DestroyAllWindows();
    delete application_;
  }

private:
  int argc_ = 1;
  char name_[20] = "runtime_qt_tests";
  char* argv_[2] = {name_, nullptr};
  QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
