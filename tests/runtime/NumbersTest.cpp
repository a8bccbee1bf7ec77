/*
 * Checks the runtime's number conversions: reading the leading number of a text, rounding to a
 * 16-bit integer, flooring, checking floats, and turning numbers into decimal, hex and masked
 * text. Each test runs a table of cases through one function. For inputs that must fail, it uses
 * RaisedKind to compare the ErrorKind of the RuntimeError thrown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "runtime/Numbers.h"
#include "runtime/Variant.h"

namespace lukora {
namespace {

using test::RaisedKind;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(NumbersTest, ParseNumberReadsTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    double expected;
  };
  // Reading stops at the first character that cannot extend the number, so "-3.5e1x" gives 3.5 ×
  // 10 negated, -35, and "1.2.3" gives 1.2. An exponent mark without digits is dropped ("1e+"
  // gives 1), a blank after the sign ends the number ("- 5" gives 0), and "1e-400" underflows to 0
  // without an error.
  const Case cases[] = {
      {u"無", 0},        {u"", 0},         {u"   ", 0},       {u"abc", 0},     {u"7", 7},
      {u"43", 43},       {u" 12abc", 12},  {u"-3.5e1x", -35}, {u"+5", 5},      {u"-0", 0},
      {u"1.5", 1.5},     {u".5", 0.5},     {u"-.25", -0.25},  {u"3.", 3},      {u"1.2.3", 1.2},
      {u"1e", 1},        {u"1e+", 1},      {u"2E2", 200},     {u"5e-1", 0.5},  {u"-", 0},
      {u".", 0},         {u"- 5", 0},      {u"\t 9", 9},      {u"1e-400", 0},  {u"00012", 12},
      {u"１２", 0},  // full-width digits are not digits here
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << ToUtf8(c.text);
  // -0 and 0 compare equal, so the table cannot tell them apart; the sign bit shows the result is
  // a plain zero.
  EXPECT_FALSE(std::signbit(ParseNumber(u"-0"))) << "no negative zero";
  // Unlike underflow, a value past the double range raises Overflow rather than giving infinity.
  EXPECT_EQ(RaisedKind([] { ParseNumber(u"1e400"); }), ErrorKind::Overflow);
  EXPECT_EQ(RaisedKind([] { ParseNumber(u"-9e99999999999999999999"); }), ErrorKind::Overflow);
  // A Variant holding text converts by the same leading-number rule.
  EXPECT_EQ(Variant(Text(u" 31")).Number(), 31);
}

TEST(NumbersTest, ToInt16RoundsHalfToEvenAndChecksTheRange) {
  struct Case {
    double x;
    int expected;
  };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. -32768.5 rounds to -32768 and so
  // stays in range, while 32767.5 rounds up to 32768 and fails below.
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},         {-0.5, 0},     {-1.5, -2},     {-2.5, -2},
      {0.49, 0},  {0.51, 1},  {-0.51, -1}, {43, 43},        {32767, 32767}, {-32768, -32768}, {32767.4, 32767},
      {-32768.5, -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInt16(c.x).Value(), c.expected) << c.x;
  // NaN and the infinities also raise Overflow here, not the float error kinds that CheckFloat
  // uses.
  for (double bad : {32767.5, 32768.0, -32768.51, -32769.0, 1e300, kNaN, kInfinity, -kInfinity})
    EXPECT_EQ(RaisedKind([&] { ToInt16(bad); }), ErrorKind::Overflow) << bad;
}

TEST(NumbersTest, WholePartAndCheckFloat) {
  EXPECT_EQ(WholePart(2.9), 2);
  // Rounds toward minus infinity, not toward zero: -2.1 gives -3.
  EXPECT_EQ(WholePart(-2.1), -3);
  EXPECT_EQ(CheckFloat(1.5), 1.5);
  EXPECT_EQ(RaisedKind([] { CheckFloat(kNaN); }), ErrorKind::FloatInvalid);
  EXPECT_EQ(RaisedKind([] { CheckFloat(kInfinity); }), ErrorKind::FloatOverflow);
  EXPECT_EQ(RaisedKind([] { CheckFloat(-kInfinity); }), ErrorKind::FloatOverflow);
}

TEST(NumbersTest, NumberTextHasALeadingBlankUnlessNegative) {
  struct Case {
    double x;
    const char16_t* expected;
  };
  // Non-negative values get a blank where a minus would stand, and -0.0 counts as non-negative.
  // 1e15 switches to exponent form, while the fifteen-digit 123456789012345 stays plain.
  const Case cases[] = {
      {7, u" 7"},      {-7, u"-7"},     {0, u" 0"},         {-0.0, u" 0"},           {43, u" 43"},
      {1.5, u" 1.5"},  {-0.25, u"-0.25"}, {1e15, u" 1E+15"}, {123456789012345, u" 123456789012345"},
      {0.1, u" 0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.x), c.expected) << c.x;
  EXPECT_EQ(TrimText(NumberText(7)), u"7");
  EXPECT_EQ(RaisedKind([] { NumberText(kNaN); }), ErrorKind::FloatInvalid);
}

TEST(NumbersTest, Int16TextAndHexText) {
  EXPECT_EQ(Int16Text(7), u"7");
  EXPECT_EQ(Int16Text(0), u"0");
  EXPECT_EQ(Int16Text(-32768), u"-32768");
  EXPECT_EQ(Int16Text(31), u"31");

  struct Case {
    int32_t n;
    const char16_t* expected;
  };
  // Negative values show their 32-bit two's complement, so -1 gives FFFFFFFF; digits are upper
  // case with no leading zeros.
  const Case cases[] = {
      {0, u"0"}, {256, u"100"}, {255, u"FF"}, {-1, u"FFFFFFFF"}, {INT32_MIN, u"80000000"}, {0x7FFFFFFF, u"7FFFFFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexText(c.n), c.expected) << c.n;
}

TEST(NumbersTest, FormatTextWithAZeroMaskPadsTheWholeValue) {
  struct Case {
    double value;
    const char16_t* mask;
    const char16_t* expected;
  };
  // Halves round away from zero here: 6.5 gives 7 and 7.5 gives 8. A value wider than the mask
  // keeps all its digits, and the minus goes before the padding. -0.4 loses its sign once rounded
  // to 0. An empty mask gives the number without a leading blank.
  const Case cases[] = {
      {7, u"0000", u"0007"},     {999, u"0000", u"0999"},   {0, u"0000", u"0000"},     {9999, u"00000", u"09999"},
      {12345, u"0000", u"12345"}, {-7, u"0000", u"-0007"},  {7.5, u"0000", u"0008"},   {6.5, u"0000", u"0007"},
      {-0.4, u"0000", u"0000"},  {7, u"0", u"7"},           {7, u"", u"7"},            {-1.5, u"", u"-1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.value, c.mask), c.expected) << c.value << " " << ToUtf8(c.mask);
  // A mask holding anything but zeros, and a call with the further arguments 8 and 1, both raise
  // InvalidArgument.
  EXPECT_EQ(RaisedKind([] { FormatText(7, u"#,##0"); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedKind([] { FormatText(7, u"0000", 8, 1); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedKind([] { FormatText(kNaN, u"0000"); }), ErrorKind::FloatInvalid);
}

TEST(NumbersTest, FormatTextWithoutAMaskGivesATextBackUnchanged) {
  // Without a mask even "&h100" is not read as a number; the text comes back as it was.
  for (const char16_t* text : {u"&h100", u"&hFFFFFFFF", u"", u" 7 ", u"無"}) EXPECT_EQ(FormatText(text), text);
}

}  // namespace
}  // namespace lukora
