#pragma once
// Conversions between numbers and texts.
#include <optional>

#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

// The number at the start of the text, after leading blanks, tabs and line
// ends: an optional sign, digits with an optional point and fraction, and an
// optional exponent. 0 when there is none ("無", ""). A number too large for
// a double raises Overflow; one too small reads as 0.
double ParseNumber(TextView text);
// Round half to even, then check the 16-bit range (a NaN overflows too).
Integer ToInt16(double x);
// The largest whole number not above x.
double WholePart(double x);
// Raises the floating-point error for a NaN (FloatInvalid) or an infinite
// (FloatOverflow) result of an operation; otherwise gives x back.
double CheckFloat(double x);
// Decimal text with a leading blank unless negative: 7 gives " 7". Up to 15
// significant digits; exponent form for very large or small values (" 1E+15").
Text NumberText(double x);
// Decimal text without blank or leading zeros: 7 gives "7".
Text Int16Text(Integer n);
// Upper-case hexadecimal without prefix or leading zeros; negative values
// give their 32-bit two's complement.
Text HexText(Long n);
// With an all-zero digit mask: the whole value (rounded half away from zero),
// zero-padded to the mask's length, a "-" before it when negative: 7 with
// "0000" gives "0007", 12345 gives "12345". An empty mask gives the value's
// decimal text without a blank. Other masks, a first day of the week outside
// 0..7 or a first week of the year outside 0..3 raise InvalidArgument.
Text FormatText(double value, TextView mask, Integer firstDayOfWeek = 1, Integer firstWeekOfYear = 1);
// Without a mask: a text comes back unchanged.
Text FormatText(TextView text);

}  // namespace lukora
