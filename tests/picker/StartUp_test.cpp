// The start-up: the splash window, the main window loaded behind it, the
// hold of two seconds counted from the first clock reading.
#include <algorithm>

#include <cmath>

#include "picker/frmSplash.h"
#include "ProgramFixture.h"

namespace lukora {
namespace {

// Reads of the clock: t0, the main window's seed, then two per pass.
constexpr int kReadsBeforeTheHold = 2;

// One hold scenario: a name that becomes the test's suffix, the scripted clock readings in the
// order they are read, and the number of passes the hold must take.
struct HoldCase {
  const char* what;
  std::vector<double> readings;  // t0, seed, then r1, r2 of each pass
  int passes;
};

// Rounds t0 to float, adds 2 in double and rounds the sum back to float; the second case puts its
// pass 1 first reading one float step below this value and expects a second pass.
float Plus2(double t0) { return static_cast<float>(static_cast<double>(static_cast<float>(t0)) + 2); }

class HoldTest : public ::testing::TestWithParam<HoldCase> {
protected:
  // Runs even when an assertion stops the test, so the next case's Main starts with the clock
  // reset, no loaded forms and no main form.
  void TearDown() override {
    SetClock({});
    test::UnloadAll();
    Module1::MainForm.reset();
  }
};

TEST_P(HoldTest, EndsInTheRightPass) {
  test::ScriptedClock clock{GetParam().readings};
  int splashSeenDuringHold = 0;
  int mainSeenDuringHold = 0;  // loaded, but shown only once the hold has ended
  clock.onRead = [&](int read) {
    if (read < kReadsBeforeTheHold) return;
    if (DefaultInstance<frmSplash>()->IsLoaded()) ++splashSeenDuringHold;
    // Counts a fault if the main form is not made or not loaded yet, or is already visible while
    // the hold still reads the clock.
    if (!Module1::MainForm || !Module1::MainForm->IsLoaded() || test::Window("frmMain")->isVisible())
      ++mainSeenDuringHold;
  };
  clock.Install();
  Module1::Main();
  SetClock({});

  // Reads after the first two come in pairs, one pair per pass; in the first case 8 reads give (8
  // - 2) / 2 = 3 passes.
  const int passes = (clock.reads - kReadsBeforeTheHold) / 2;
  EXPECT_EQ(passes, GetParam().passes);  // DoPendingEvents ran passes - 1 times
  EXPECT_EQ(clock.reads, kReadsBeforeTheHold + 2 * GetParam().passes);
  EXPECT_EQ(splashSeenDuringHold, 2 * passes);
  EXPECT_EQ(mainSeenDuringHold, 0);
  EXPECT_FALSE(DefaultInstance<frmSplash>()->IsLoaded());
  ASSERT_EQ(Global::Forms().Count(), 1);
  EXPECT_EQ(&Global::Forms().Item(0), Module1::MainForm.get());
  ASSERT_NE(test::Window("frmMain"), nullptr);
  EXPECT_TRUE(test::Window("frmMain")->isVisible());
}

const float kT0 = 1000.3f;

// The midnight case lists three pairs but expects 2 passes, so only 6 of its 8 readings are read;
// in the just-after-midnight case the second readings of 0 end neither pass 1 nor pass 2, and only
// 52 in pass 3 does.
INSTANTIATE_TEST_SUITE_P(
    Clock, HoldTest,
    ::testing::Values(
        HoldCase{"EndsOnceTheFirstReadingReachesT0Plus2",
                 {1000, 1000, 1001.5, 1001.5, 1001.999, 1001.999, 1002, 1002}, 3},
        HoldCase{"AReadingEqualToT0Plus2EndsIt",
                 {kT0, kT0, std::nextafter(Plus2(kT0), 0.0f), Plus2(kT0), Plus2(kT0), Plus2(kT0)}, 2},
        HoldCase{"LoadingThatTookTwoSecondsEndsItWithoutYielding", {1000, 1002.5, 1002.5, 1002.5}, 1},
        HoldCase{"StartedBeforeMidnightItEndsOnceTheClockFallsBack",
                 {86399, 86399.2, 86399.5, 86399.9, 86399.95, 0.2, 0.3, 0.3}, 2},
        HoldCase{"StartedJustAfterMidnightOnlyTheFirstTestEndsIt",
                 {50, 50, 51, 0, 51.9, 0, 52, 0}, 3},
        HoldCase{"AFirstReadingFarBelowT0EndsIt", {150, 150, 151, 49.9}, 1}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(Splash, LoadsOnceAndShowsTitleAndVersion) {
  // Counts the splash window's Load handler runs, for this test only.
  auto splash = DefaultInstance<frmSplash>();
  // Bindings() is const; the cast lets the test swap the Load handler in place.
  auto& bindings = const_cast<std::vector<Form::Binding>&>(splash->Bindings());
  const auto load = std::find_if(bindings.begin(), bindings.end(),
                                 [](const Form::Binding& b) { return b.control.empty() && b.event == Event::Load; });
  ASSERT_NE(load, bindings.end());
  // The wrapper captures loads and original by reference, so the original handler must be put back
  // before this test returns.
  const std::function<void()> original = load->plain;
  int loads = 0;
  load->plain = [&] {
    ++loads;
    original();
  };

  test::ScriptedClock clock{{1000, 1000, 1001, 1001, 1002}};
  QString version, title;
  clock.onRead = [&](int read) {
    // Read 2 is the hold's first reading: the splash is shown, and both it and the main form are
    // loaded.
    if (read == kReadsBeforeTheHold) {
      version = test::LabelText("frmSplash", "lblVersion");
      title = test::LabelText("frmSplash", "lblProductName");
      EXPECT_TRUE(test::Window("frmSplash")->isVisible());
      EXPECT_EQ(Global::Forms().Count(), 2);
    }
  };
  clock.Install();
  Module1::Main();
  SetClock({});
  load->plain = original;
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(version, QStringLiteral("Version 1.0.2"));
  EXPECT_EQ(title, QStringLiteral("Lukora"));
  test::UnloadAll();
  Module1::MainForm.reset();
}

}  // namespace
}  // namespace lukora
