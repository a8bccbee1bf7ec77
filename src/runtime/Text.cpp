#include "runtime/Text.h"

#include <string>

#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf16(Text& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(static_cast<unsigned char>(b))); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// A position counted from 1, as an index counted from 0; start must be >= 1.
size_t IndexOf(Long start) { return static_cast<size_t>(start.Value() - 1); }

[[noreturn]] void RaiseInvalid(const char* function, const std::string& why) {
  throw RuntimeError(ErrorKind::InvalidArgument, std::string(function) + ": " + why);
}

}  // namespace

Text FromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, min = 0x10000;
    }
    int taken = 1;
    while (length > 0 && taken < length && i + taken < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    const bool valid = length > 0 && taken == length && c >= min && c <= 0x10FFFF &&
                       !IsHighSurrogate(c) && !IsLowSurrogate(c);
    if (valid) {
      AppendUtf16(out, c);
      i += length;
    } else {
      out.push_back(kReplacement);  // one replacement for the bad lead byte
      ++i;
    }
  }
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

Text TrimText(TextView text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == TextView::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return Text(text.substr(first, last - first + 1));
}

Text MidText(TextView text, Long start, Long length) {
  if (start < 1) RaiseInvalid("MidText", "start " + std::to_string(start.Value()) + " is below 1");
  if (length < 0) RaiseInvalid("MidText", "length " + std::to_string(length.Value()) + " is negative");
  const size_t from = IndexOf(start);
  if (from >= text.size()) return {};
  return Text(text.substr(from, static_cast<size_t>(length.Value())));
}

Text LeftText(TextView text, Long count) {
  if (count < 0) RaiseInvalid("LeftText", "count " + std::to_string(count.Value()) + " is negative");
  return Text(text.substr(0, static_cast<size_t>(count.Value())));
}

Long FindText(Long start, TextView text, TextView what) {
  if (start < 1) RaiseInvalid("FindText", "start " + std::to_string(start.Value()) + " is below 1");
  const size_t from = IndexOf(start);
  if (from >= text.size()) return 0;  // also for an empty text
  if (what.empty()) return start;
  const size_t at = text.find(what, from);
  if (at == TextView::npos) return 0;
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
  return Text(1, static_cast<char16_t>(static_cast<uint16_t>(code.Value())));
}

}  // namespace lukora
