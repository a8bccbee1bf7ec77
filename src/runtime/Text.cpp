/*
 * Implements the runtime's text functions on UTF-16 strings. A 1-based start is turned into a
 * 0-based index, and starts and counts are checked first, raising InvalidArgument under the
 * function's name. Character codes pass between signed 16-bit numbers and UTF-16 units by keeping
 * the same 16 bits.
 */
#include "runtime/Text.h"

#include <string>

#include "codepage/Utf8.h"
#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

// A position counted from 1, as an index counted from 0; start must be >= 1.
size_t IndexOf(Long start) { return static_cast<size_t>(start.Value() - 1); }

[[noreturn]] void RaiseInvalid(const char* function, const std::string& why) {
  throw RuntimeError(ErrorKind::InvalidArgument, std::string(function) + ": " + why);
}

}  // namespace

Text FromUtf8(std::string_view utf8) { return codepage::Utf8ToUtf16Lossy(utf8); }

std::string ToUtf8(TextView text) { return codepage::Utf16ToUtf8Lossy(text); }

Text TrimText(TextView text) {
  const size_t first = text.find_first_not_of(u' ');
  // An empty or all-blank text has no non-blank character, so it yields the empty text. For "  ab
  // " first is 2 and last is 3, so substr(2, 2) gives "ab".
  if (first == TextView::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return Text(text.substr(first, last - first + 1));
}

Text MidText(TextView text, Long start, Long length) {
  if (start < 1) RaiseInvalid("MidText", "start " + std::to_string(start.Value()) + " is below 1");
  if (length < 0) RaiseInvalid("MidText", "length " + std::to_string(length.Value()) + " is negative");
  const size_t from = IndexOf(start);
  // A length running past the end is cut by substr: MidText("abc", 2, 10) takes from index 1 and
  // gives "bc".
  if (from >= text.size()) return {};
  return Text(text.substr(from, static_cast<size_t>(length.Value())));
}

Text LeftText(TextView text, Long count) {
  if (count < 0) RaiseInvalid("LeftText", "count " + std::to_string(count.Value()) + " is negative");
  // substr clamps the count to the text's size, so LeftText("ab", 5) gives "ab".
  return Text(text.substr(0, static_cast<size_t>(count.Value())));
}

Long FindText(Long start, TextView text, TextView what) {
  if (start < 1) RaiseInvalid("FindText", "start " + std::to_string(start.Value()) + " is below 1");
  const size_t from = IndexOf(start);
  // This check comes before the empty-what case, so FindText(1, "", "") gives 0, not 1.
  if (from >= text.size()) return 0;  // also for an empty text
  if (what.empty()) return start;
  const size_t at = text.find(what, from);
  if (at == TextView::npos) return 0;
  // The 0-based hit goes back to 1-based: FindText(2, "abcb", "b") searches from index 1, finds
  // index 1, and returns 2.
  return Long(at + 1);
}

Long TextLength(TextView text) { return Long(text.size()); }

Text RepeatChar(Long count, Integer code) {
  if (count < 0) RaiseInvalid("RepeatChar", "count " + std::to_string(count.Value()) + " is negative");
  // Codes -32768..-1 stand for 0x8000..0xFFFF, as CharCode gives them.
  return Text(static_cast<size_t>(count.Value()), static_cast<char16_t>(static_cast<uint16_t>(code.Value())));
}

Integer CharCode(TextView text) {
  if (text.empty()) RaiseInvalid("CharCode", "the text is empty");
  // Codes above 0x7FFF come back negative, as 16-bit two's complement.
  return Integer(static_cast<int16_t>(text.front()));
}

Text CodeChar(Long code) {
  if (code < -32768 || code > 0xFFFF)
    RaiseInvalid("CodeChar", "code " + std::to_string(code.Value()) + " is outside -32768..65535");
  // The same 16 bits give the unit, so CodeChar(-1) and CodeChar(65535) both give U+FFFF.
  return Text(1, static_cast<char16_t>(static_cast<uint16_t>(code.Value())));
}

}  // namespace lukora
