/*
 * Tests Integer and Long, checked signed 16-bit and 32-bit numbers. Construction, increment,
 * decrement and arithmetic that would leave the range raise Overflow, error number 6, instead of
 * wrapping, and a failed step keeps the old value. The static_asserts fix at compile time which
 * conversions exist and that mixed Integer and Long arithmetic yields Long. Comparisons with plain
 * numbers are made without narrowing them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "TestSupport.h"
#include "runtime/Integer.h"

namespace lukora {
namespace {

using test::RaisedKind;

// Doubles must go through ToInt16, and a bool is not a number here.
static_assert(!std::is_convertible_v<double, Integer>);
static_assert(!std::is_constructible_v<Integer, double>);
static_assert(!std::is_constructible_v<Integer, bool>);
// Mixing widens to Long, whichever operand comes first.
static_assert(std::is_same_v<decltype(Integer{1} + Long{1}), Long>);
static_assert(std::is_same_v<decltype(Long{1} * Integer{1}), Long>);

TEST(IntegerTest, ConstructionIsCheckedAtBothEdges) {
  struct Case {
    int64_t value;
    bool fitsInteger;
    bool fitsLong;
  };
  // Each limit and the value just past it, for both types: for example 32768 fits Long but not
  // Integer.
  const Case cases[] = {
      {-32768, true, true},         {32767, true, true},          {-32769, false, true},
      {32768, false, true},         {0, true, true},              {-2147483648LL, false, true},
      {2147483647LL, false, true},  {-2147483649LL, false, false}, {2147483648LL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.fitsInteger)
      EXPECT_EQ(Integer(c.value).Value(), c.value);
    else
      EXPECT_EQ(RaisedKind([&] { Integer{c.value}; }), ErrorKind::Overflow);
    if (c.fitsLong)
      EXPECT_EQ(Long(c.value).Value(), c.value);
    else
      EXPECT_EQ(RaisedKind([&] { Long{c.value}; }), ErrorKind::Overflow);
  }
}

TEST(IntegerTest, LargeUnsignedValuesOverflowRatherThanWrap) {
  // Read as signed, SIZE_MAX would be -1 and fit.
  EXPECT_EQ(RaisedKind([] { Integer{std::numeric_limits<size_t>::max()}; }), ErrorKind::Overflow);
  // 0x80000000 is 2147483648, one past Long's top. It must overflow, not be read as -2147483648.
  EXPECT_EQ(RaisedKind([] { Long{uint32_t{0x80000000u}}; }), ErrorKind::Overflow);
  // An unsigned value within range is accepted.
  EXPECT_EQ(Integer(uint16_t{32767}).Value(), 32767);
}

TEST(IntegerTest, IncrementAndDecrementAtTheEdges) {
  Integer top = 32767;
  EXPECT_EQ(RaisedKind([&] { ++top; }), ErrorKind::Overflow);
  EXPECT_EQ(RaisedKind([&] { top++; }), ErrorKind::Overflow);
  EXPECT_EQ(top.Value(), 32767) << "a failed increment leaves the value as it was";

  Integer bottom = -32768;
  EXPECT_EQ(RaisedKind([&] { --bottom; }), ErrorKind::Overflow);
  EXPECT_EQ(bottom.Value(), -32768);

  Integer i = 32766;
  // Postfix returns the value from before the step.
  EXPECT_EQ((i++).Value(), 32766);
  EXPECT_EQ(i.Value(), 32767);
  EXPECT_EQ((--i).Value(), 32766);
}

TEST(IntegerTest, ArithmeticOverflows) {
  // 181 * 181 = 32761 fits, but 182 * 181 = 32942 does not. -1 * -32768 and negating -32768 both
  // give 32768, one past the top.
  EXPECT_EQ((Integer(181) * Integer(181)).Value(), 32761);
  EXPECT_EQ(RaisedKind([] { Integer(182) * Integer(181); }), ErrorKind::Overflow);
  EXPECT_EQ(RaisedKind([] { Integer(-1) * Integer(-32768); }), ErrorKind::Overflow);
  EXPECT_EQ(RaisedKind([] { -Integer(-32768); }), ErrorKind::Overflow);
  EXPECT_EQ(RaisedKind([] { Integer(-32768) - Integer(1); }), ErrorKind::Overflow);
  // -32767 - 1 lands exactly on the bottom edge, -32768.
  EXPECT_EQ((Integer(-32767) - Integer(1)).Value(), -32768);
  EXPECT_EQ(RaisedKind([] { Long(2147483647) + Long(1); }), ErrorKind::Overflow);
}

TEST(IntegerTest, ConversionsBetweenIntegerAndLong) {
  EXPECT_EQ(Integer(Long(-32768)).Value(), -32768);
  EXPECT_EQ(RaisedKind([] { Integer{Long(40000)}; }), ErrorKind::Overflow);
  // Mixed arithmetic is done as Long, so it does not overflow at 16 bits.
  EXPECT_EQ((Integer(32767) + Long(1)).Value(), 32768);
  // Converting out to double is allowed, though converting in from double is not.
  EXPECT_EQ(static_cast<double>(Integer(-5)), -5.0);
}

// 40000 is compared at full width, never narrowed to Integer, where it would overflow. Integer(-1)
// < 0u is true, so -1 is not turned into a large unsigned value.
TEST(IntegerTest, ComparisonsWithPlainNumbersNeverOverflow) {
  const Integer n = 5;
  EXPECT_TRUE(n < 40000);
  EXPECT_FALSE(n == 40000);
  EXPECT_TRUE(n > -40000);
  EXPECT_TRUE(Integer(-1) < 0u);
  EXPECT_TRUE(n == 5);
  EXPECT_TRUE(Long(70000) > Integer(5));
  EXPECT_TRUE(Long(5) == Integer(5));
}

TEST(IntegerTest, OverflowSaysWhichValueAndRange) {
  try {
    Integer{32768};
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 6);
    // The message names the value and the range it missed.
    EXPECT_STREQ(e.what(), "Overflow: 32768 does not fit in a signed 16-bit number (-32768..32767)");
  }
}

}  // namespace
}  // namespace lukora
