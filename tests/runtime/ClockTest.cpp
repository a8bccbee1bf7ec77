/*
 * Tests the replaceable clock and random source, plus Pcg32 and the application record. SetClock
 * and SetRandomSource swap in a function, and an empty function puts the real one back. SeedRandom
 * reseeds the real generator, from the clock when given no seed, and leaves a scripted source in
 * place. These sources are global, so the fixture restores both after every test. Pcg32 is checked
 * against known output, and the application against its title and version.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/App.h"
#include "runtime/Clock.h"
#include "runtime/Pcg32.h"

namespace lukora {
namespace {

// Puts the real clock and generator back after each test.
class ClockTest : public ::testing::Test {
protected:
  // Empty functions restore the real clock and generator, so a fixed clock or script cannot leak
  // into later tests.
  void TearDown() override {
    SetClock({});
    SetRandomSource({});
  }

  // Takes n draws in order, so sequences can be compared whole.
  static std::vector<float> Draw(int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) values.push_back(NextRandom());
    return values;
  }
};

TEST_F(ClockTest, ClockCanBeFixedSteppedAndRestored) {
  SetClock([] { return 86399.5; });
  EXPECT_EQ(ClockSeconds(), 86399.5);

  double now = 100;
  // Each call adds 0.25 to now, so successive reads give 100.25, then 100.5.
  SetClock([&now] { return now += 0.25; });
  EXPECT_EQ(ClockSeconds(), 100.25);
  EXPECT_EQ(ClockSeconds(), 100.5);

  SetClock({});
  const double real = ClockSeconds();
  // The real clock reads seconds into the day, from 0 up to 86400.
  EXPECT_GE(real, 0);
  EXPECT_LT(real, 86401);  // a leap second may read 86400.x
}

TEST_F(ClockTest, ScriptedSourceIsReturnedAsItIs) {
  const std::vector<float> script = {0.0f, 0.5f, std::nextafter(1.0f, 0.0f)};
  size_t next = 0;
  // The index wraps with %, so the fourth draw repeats the first entry, 0.0f.
  SetRandomSource([&] { return script[next++ % script.size()]; });
  SeedRandom(1);  // seeding leaves a scripted source in place
  EXPECT_EQ(Draw(4), (std::vector<float>{0.0f, 0.5f, std::nextafter(1.0f, 0.0f), 0.0f}));
}

TEST_F(ClockTest, RealGeneratorGivesTwentyFourBitValuesBelowOne) {
  SeedRandom(12345);
  for (float v : Draw(10000)) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // 16777216 is 2^24. A multiple of 2^-24 scales to a whole number, for example 0.5 gives
    // 8388608.
    const float scaled = v * 16777216.0f;
    ASSERT_EQ(scaled, std::floor(scaled)) << v << " is not a multiple of 2^-24";
  }
}

TEST_F(ClockTest, SameSeedSameSequence) {
  SeedRandom(42);
  const std::vector<float> first = Draw(20);
  SeedRandom(42);
  EXPECT_EQ(Draw(20), first);
  SeedRandom(43);
  EXPECT_NE(Draw(20), first);
}

// The same clock reading gives the same seed. 3600.25 and 3600.5 give different seeds, so the seed
// depends on fractions of a second.
TEST_F(ClockTest, SeedingFromTheClockFollowsTheClock) {
  SetClock([] { return 3600.25; });
  SeedRandom();
  const std::vector<float> first = Draw(10);
  SeedRandom();
  EXPECT_EQ(Draw(10), first);
  SetClock([] { return 3600.5; });
  SeedRandom();
  EXPECT_NE(Draw(10), first);
}

TEST(Pcg32Test, MatchesTheReferenceSequence) {
  // The reference implementation's demo: seed 42, stream 54.
  Pcg32 g;
  g.Seed(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST(AppTest, TitleAndVersion) {
  // Major, Minor and Revision are Integer values, read through Value().
  const Application& app = Global::App();
  EXPECT_EQ(app.Title, u"Lukora");
  EXPECT_EQ(app.Major.Value(), 1);
  EXPECT_EQ(app.Minor.Value(), 0);
  EXPECT_EQ(app.Revision.Value(), 2);
}

}  // namespace
}  // namespace lukora
