// The start-up: the splash window, the main window loaded behind it, the
// hold of two seconds counted from the first clock reading.
#include <QEvent>
#include <QObject>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "picker/frmSplash.h"
#include "ProgramFixture.h"

namespace lukora {
namespace {

// Reads of the clock: t0, the main window's seed, then two per pass.
constexpr int kReadsBeforeTheHold = 2;

struct HoldCase {
  const char* what;
  std::vector<double> readings;  // t0, seed, then r1, r2 of each pass
  int passes;
};

// ctest names each case and gtest prints it as its readings, not as bytes.
void PrintTo(const HoldCase& c, std::ostream* out) {
  std::ostringstream text;
  text << std::setprecision(9);  // readings a float's step apart print apart
  text << c.what << ": readings {";
  for (size_t i = 0; i < c.readings.size(); ++i) text << (i ? ", " : "") << c.readings[i];
  text << "}, " << c.passes << (c.passes == 1 ? " pass" : " passes");
  *out << text.str();
}

float Plus2(double t0) { return static_cast<float>(static_cast<double>(static_cast<float>(t0)) + 2); }

class HoldTest : public test::ProgramClosedAfterTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, EndsInTheRightPass) {
  test::ScriptedClock clock{GetParam().readings};
  int splashSeenDuringHold = 0;
  int mainSeenDuringHold = 0;  // loaded, but shown only once the hold has ended
  clock.onRead = [&](int read) {
    if (read < kReadsBeforeTheHold) return;
    if (DefaultInstance<frmSplash>()->IsLoaded()) ++splashSeenDuringHold;
    if (!Module1::MainForm || !Module1::MainForm->IsLoaded() || test::Window("frmMain")->isVisible())
      ++mainSeenDuringHold;
  };
  clock.Install();
  Module1::Main();
  SetClock({});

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

// Counts the events of a kind sent to an object, and notes a check at each.
class EventWatch : public QObject {
public:
  EventWatch(QEvent::Type type, std::function<void()> onEvent) : type_(type), onEvent_(std::move(onEvent)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) onEvent_();
    return QObject::eventFilter(watched, event);
  }
  bool event(QEvent* event) override {
    if (event->type() == type_) {
      onEvent_();
      return true;
    }
    return QObject::event(event);
  }

private:
  QEvent::Type type_;
  std::function<void()> onEvent_;
};

// The hold tests and the splash test start the program themselves.
class Hold : public test::ProgramClosedAfterTest {};
class Splash : public test::ProgramClosedAfterTest {};

TEST_F(Hold, HandlesThePendingEventsOnEveryPass) {
  // Five passes. An event is posted before the hold (at the seed's reading)
  // and at the first reading of each pass; by the next pass's first reading
  // the yield in between must have handled it.
  test::ScriptedClock clock{{1000, 1000, 1000.5, 1000.5, 1001, 1001, 1001.5, 1001.5, 1001.9, 1001.9, 1002, 1002}};
  int posted = 0, handled = 0, due = 0;
  std::vector<int> waitingAtRead;  // the reads at which an event due to be handled still waited
  EventWatch receiver(QEvent::User, [&] { ++handled; });
  auto post = [&] {
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    ++posted;
  };
  clock.onRead = [&](int read) {
    if (read == 1) return post();  // in Form_Load, before the hold
    if (read < kReadsBeforeTheHold || read % 2 != 0) return;
    if (handled < due) waitingAtRead.push_back(read);
    post();
    due = posted;
  };
  clock.Install();
  Module1::Main();
  SetClock({});
  EXPECT_EQ(posted, 6) << "one before the hold, one in each of five passes";
  EXPECT_EQ(waitingAtRead, std::vector<int>{}) << "an event queued before a pass's yield was not handled by it";
  QCoreApplication::removePostedEvents(&receiver);
}

TEST_F(Hold, TheSplashIsGoneWhenTheMainWindowBecomesVisible) {
  test::ScriptedClock clock{{1000, 1000, 1002}};
  std::unique_ptr<EventWatch> watch;
  int shows = 0;
  bool splashLoaded = true, splashVisible = true;
  int formsAtShow = 0;
  clock.onRead = [&](int read) {
    if (read != kReadsBeforeTheHold) return;
    watch = std::make_unique<EventWatch>(QEvent::Show, [&] {
      ++shows;
      splashLoaded = DefaultInstance<frmSplash>()->IsLoaded();
      QWidget* splash = test::Window("frmSplash");
      splashVisible = splash && splash->isVisible();
      formsAtShow = Global::Forms().Count().Value();
    });
    test::Window("frmMain")->installEventFilter(watch.get());
  };
  clock.Install();
  Module1::Main();
  SetClock({});
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(splashLoaded) << "the splash is unloaded before the main window is shown";
  EXPECT_FALSE(splashVisible);
  EXPECT_EQ(formsAtShow, 1);
}

TEST_F(Splash, LoadsOnceAndShowsTitleAndVersion) {
  // Counts the splash window's Load handler runs, for this test only.
  auto splash = DefaultInstance<frmSplash>();
  PlainHandler* load = test::BoundHandler<PlainHandler>(*splash, "", Event::Load);
  ASSERT_NE(load, nullptr) << "the splash window bound no plain Load handler";
  const PlainHandler original = *load;
  int loads = 0;
  *load = [&] {
    ++loads;
    original();
  };

  test::ScriptedClock clock{{1000, 1000, 1001, 1001, 1002}};
  QString version, title;
  clock.onRead = [&](int read) {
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
  *load = original;
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(version, QStringLiteral("Version 1.0.2"));
  EXPECT_EQ(title, QStringLiteral("Lukora"));
}

}  // namespace
}  // namespace lukora
