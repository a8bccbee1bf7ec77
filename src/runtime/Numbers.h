#pragma once
// Conversions between numbers and texts.
#include <optional>

#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

// The number at the start of the text (after leading blanks), 0 when there is none.
double ParseNumber(TextView text);
// Round half to even, then check the 16-bit range.
Integer ToInt16(double x);
// The largest whole number not above x.
double WholePart(double x);
// Raises the floating-point error for a NaN or infinite result of an operation.
double CheckFloat(double x);
// Decimal text with a leading blank unless negative: 7 gives " 7".
Text NumberText(double x);
// Decimal text without blank or leading zeros: 7 gives "7".
Text Int16Text(Integer n);
// Upper-case hexadecimal without prefix or leading zeros; negative values
// give their 32-bit two's complement.
Text HexText(Long n);
// With an all-zero digit mask: the whole value, zero-padded to the mask's length.
Text FormatText(double value, TextView mask, Integer firstDayOfWeek = 1, Integer firstWeekOfYear = 1);
// Without a mask: a text comes back unchanged.
Text FormatText(TextView text);

}  // namespace lukora
