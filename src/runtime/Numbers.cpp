/*
 * Converts between doubles, checked whole numbers and their texts. ParseNumber copies the leading
 * number's characters into an ASCII string and parses it with std::from_chars, using
 * DecimalMagnitude to tell an overflow from an underflow. The text functions format through
 * std::to_chars, with GeneralText giving the 15-digit form, and CheckFloat turns NaN and infinity
 * into errors before formatting.
 */
#include "runtime/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLeadingBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

Text FromAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

// The order of magnitude of a decimal number given by its significand
// digits (with an optional point) and exponent, roughly: enough to tell an
// overflow from an underflow.
int64_t DecimalMagnitude(std::string_view significand, int64_t exponent) {
  const size_t point = significand.find('.');
  const std::string_view whole = significand.substr(0, point);
  const size_t firstNonZero = whole.find_first_not_of('0');
  if (firstNonZero != std::string_view::npos)
    return exponent + static_cast<int64_t>(whole.size() - firstNonZero) - 1;
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : significand.substr(point + 1);
  const size_t zeros = fraction.find_first_not_of('0');
  // With no whole digits, the fraction's leading zeros count down: "0.00123" with exponent 0 gives
  // 0 - 2 - 1 = -3.
  return exponent - static_cast<int64_t>(zeros == std::string_view::npos ? 0 : zeros) - 1;
}

// Shortest-round-trip is not what is wanted: up to 15 significant digits,
// exponent form (with an upper-case E) for very large and very small values.
std::string GeneralText(double x) {
  char buffer[64];
  // Precision 15 in general format, so 1e15 gives "1e+15", which becomes "1E+15" below.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
  std::string s(buffer, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

bool IsZeroMask(TextView mask) { return !mask.empty() && mask.find_first_not_of(u'0') == TextView::npos; }

}  // namespace

double ParseNumber(TextView text) {
  size_t i = 0;
  while (i < text.size() && IsLeadingBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  std::string significand;
  size_t digits = 0;
  const auto takeDigits = [&] {
    // digits counts the whole part and the fraction together, so a lone "." or a bare sign reads
    // as 0.
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) significand.push_back(static_cast<char>(text[i]));
  };
  takeDigits();
  if (i < text.size() && text[i] == u'.') {
    significand.push_back('.');
    ++i;
    takeDigits();
  }
  if (digits == 0) return 0;

  // An exponent counts only when it has digits: "1e" reads as 1.
  std::string exponent;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    size_t j = i + 1;
    std::string candidate = "e";
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) candidate.push_back(static_cast<char>(text[j++]));
    const size_t firstDigit = j;
    while (j < text.size() && IsDigit(text[j])) candidate.push_back(static_cast<char>(text[j++]));
    // Taken only with at least one digit, so "1e+" leaves the exponent empty.
    if (j > firstDigit) exponent = candidate;
  }

  const std::string number = significand + exponent;
  double value = 0;
  const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports both too large and too small values as out of range; the magnitude tells
  // them apart.
  if (r.ec == std::errc::result_out_of_range) {
    int64_t e = 0;
    if (!exponent.empty()) {
      // Saturate: only the sign of the magnitude matters here.
      const bool minus = exponent[1] == '-';
      for (char c : exponent)
        if (c >= '0' && c <= '9') e = std::min<int64_t>(e * 10 + (c - '0'), 1'000'000);
      if (minus) e = -e;
    }
    // Example: "1e-400" has magnitude -400 and reads as 0, while "1e400" raises Overflow.
    if (DecimalMagnitude(significand, e) < 0) return 0;  // too small: reads as 0
    throw RuntimeError(ErrorKind::Overflow, "ParseNumber: the number at the start of \"" +
                                                ToUtf8(text.substr(0, 40)) + "\" is too large for a double");
  }
  if (r.ec != std::errc()) return 0;
  if (value == 0) return 0;  // no negative zero
  return negative ? -value : value;
}

Integer ToInt16(double x) {
  double r = std::floor(x);
  const double rest = x - r;
  // Round half to even: 2.5 keeps its even floor 2, 3.5 becomes 4, and -2.5 has the odd floor -3,
  // so it becomes -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  // A negated range test, so a NaN fails it too. An infinity leaves r infinite and fails as well.
  if (!(r >= -32768.0 && r <= 32767.0))
    throw RuntimeError(ErrorKind::Overflow, "ToInt16: " + GeneralText(x) + " is outside -32768..32767");
  return Integer(static_cast<int16_t>(r));
}

double WholePart(double x) { return std::floor(x); }

double CheckFloat(double x) {
  if (std::isnan(x)) throw RuntimeError(ErrorKind::FloatInvalid, "the result is not a number");
  if (std::isinf(x)) throw RuntimeError(ErrorKind::FloatOverflow, "the result is infinite");
  return x;
}

Text NumberText(double x) {
  CheckFloat(x);
  // Also catches -0, which equals 0, so "-0" never appears.
  if (x == 0) return u" 0";
  return FromAscii((x < 0 ? "" : " ") + GeneralText(x));
}

Text Int16Text(Integer n) { return FromAscii(std::to_string(n.Value())); }

Text HexText(Long n) {
  char buffer[16];
  // The uint32_t cast gives the two's complement, so -1 gives "FFFFFFFF".
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint32_t>(n.Value()), 16);
  Text out = FromAscii(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

Text FormatText(double value, TextView mask, Integer firstDayOfWeek, Integer firstWeekOfYear) {
  if (firstDayOfWeek < 0 || firstDayOfWeek > 7)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       "FormatText: first day of week " + std::to_string(firstDayOfWeek.Value()) + " is outside 0..7");
  if (firstWeekOfYear < 0 || firstWeekOfYear > 3)
    throw RuntimeError(ErrorKind::InvalidArgument, "FormatText: first week of year " +
                                                       std::to_string(firstWeekOfYear.Value()) + " is outside 0..3");
  CheckFloat(value);
  // Unlike NumberText, an empty mask gives no leading blank.
  if (mask.empty()) return FromAscii(value == 0 ? "0" : GeneralText(value));
  if (!IsZeroMask(mask))
    throw RuntimeError(ErrorKind::InvalidArgument,
                       "FormatText: the mask \"" + ToUtf8(mask) + "\" is not supported (only digit masks of zeros)");

  // A digit mask rounds half away from zero, and shows no sign for a value
  // that rounds to zero.
  const double whole = std::round(std::fabs(value));
  char buffer[400];
  // 400 bytes hold the largest double in fixed form, which has 309 digits.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
  std::string digits(buffer, r.ptr);
  // Padding only: a value longer than the mask, such as 12345 with "0000", is not cut.
  if (digits.size() < mask.size()) digits.insert(0, mask.size() - digits.size(), '0');
  // -2.5 with "0000" gives "-0003", and -0.4 rounds to 0 and gives "0000" with no sign.
  if (value < 0 && whole != 0) digits.insert(0, 1, '-');
  return FromAscii(digits);
}

Text FormatText(TextView text) { return Text(text); }

}  // namespace lukora
