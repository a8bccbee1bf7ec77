#include "platform/RegFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Cp932.h"
#include "platform/RegText.h"
#include "platform/Registry.h"
#include "platform/Utf8.h"

namespace lukora::platform {
namespace {

using View = std::u16string_view;

constexpr View kHeader5 = u"Windows Registry Editor Version 5.00";
constexpr View kHeader4 = u"REGEDIT4";
// The registry's own limits: an export never goes beyond them.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxKeyDepth = 512;

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

View TrimLeft(View text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

View TrimRight(View text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

View Trim(View text) { return TrimRight(TrimLeft(text)); }

int HexDigit(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  return -1;
}

// 1 to maxDigits hex digits and nothing else.
std::optional<uint32_t> ParseHex(View digits, size_t maxDigits) {
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  uint32_t value = 0;
  for (char16_t ch : digits) {
    const int digit = HexDigit(ch);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

bool StartsWithNoCase(View text, View prefix) {
  return text.size() >= prefix.size() && FoldName(text.substr(0, prefix.size())) == prefix;
}

// A piece of the file quoted in a message, cut short when long.
std::string Quote(View text) {
  constexpr size_t kMax = 40;
  if (text.size() > kMax) return "\"" + codepage::Utf16ToUtf8Lossy(text.substr(0, kMax)) + "...\"";
  return "\"" + codepage::Utf16ToUtf8Lossy(text) + "\"";
}

enum class RootKind { LocalMachine, Other };

std::optional<RootKind> RootNamed(View name) {
  static constexpr std::array<View, 2> kLocalMachine = {u"HKEY_LOCAL_MACHINE", u"HKLM"};
  static constexpr std::array<View, 12> kOthers = {
      u"HKEY_CLASSES_ROOT",   u"HKCR", u"HKEY_CURRENT_USER", u"HKCU",
      u"HKEY_USERS",          u"HKU",  u"HKEY_CURRENT_CONFIG", u"HKCC",
      u"HKEY_DYN_DATA",       u"HKDD", u"HKEY_PERFORMANCE_DATA", u"HKPD"};
  const std::u16string folded = FoldName(name);
  for (View root : kLocalMachine)
    if (folded == root) return RootKind::LocalMachine;
  for (View root : kOthers)
    if (folded == root) return RootKind::Other;
  return std::nullopt;
}

// Texts keep their terminating zero: one after a text, and one more after
// the last text of a list.
void Terminate(uint32_t type, std::u16string& units) {
  if (units.empty() || units.back() != u'\0') units.push_back(u'\0');
  if (type == REG_MULTI_SZ && units.size() >= 2 && units[units.size() - 2] != u'\0')
    units.push_back(u'\0');
}

struct Failure {
  RegFileError error;
};

[[noreturn]] void Fail(size_t line, std::string message) {
  throw Failure{RegFileError{line, std::move(message)}};
}

class Parser {
public:
  explicit Parser(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}

  RegHive Run() {
    ReadHeader();
    while (next_ < lines_.size()) {
      const size_t lineNo = next_ + 1;
      const View line = TrimLeft(lines_[next_++]);
      if (line.empty() || line.front() == u';') continue;
      if (line.front() == u'[')
        KeyLine(line, lineNo);
      else if (line.front() == u'"' || line.front() == u'@')
        ValueLine(line, lineNo);
      else
        Fail(lineNo, "expected a key in brackets, a value or a comment, found " + Quote(line));
    }
    return std::move(hive_);
  }

private:
  void ReadHeader() {
    const View header = lines_.empty() ? View() : TrimRight(lines_[0]);
    if (header == kHeader5)
      unicode_ = true;
    else if (header == kHeader4)
      unicode_ = false;
    else
      Fail(1, "expected the header \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\", "
              "found " + Quote(header));
    next_ = 1;
  }

  // [ROOT\key\...] or [-ROOT\key\...], then blanks or a comment.
  void KeyLine(View line, size_t lineNo) {
    View rest = line.substr(1);
    const bool deletion = !rest.empty() && rest.front() == u'-';
    if (deletion) rest.remove_prefix(1);
    size_t close = rest.find(u']');
    while (close != View::npos) {
      const View after = TrimLeft(rest.substr(close + 1));
      if (after.empty() || after.front() == u';') break;
      close = rest.find(u']', close + 1);
    }
    if (close == View::npos) Fail(lineNo, "expected ']' to close the key " + Quote(rest));

    std::vector<std::u16string> parts;
    const View path = rest.substr(0, close);
    for (size_t start = 0;;) {
      const size_t end = std::min(path.find(u'\\', start), path.size());
      const View part = path.substr(start, end - start);
      if (part.empty())
        Fail(lineNo, "expected a key name between backslashes in " + Quote(path));
      if (part.size() > kMaxKeyNameLength)
        Fail(lineNo, "a key name is longer than 255 characters in " + Quote(path));
      parts.emplace_back(part);
      if (end == path.size()) break;
      start = end + 1;
    }
    if (parts.size() > kMaxKeyDepth + 1)
      Fail(lineNo, "the key is nested more than 512 levels deep: " + Quote(path));

    const std::optional<RootKind> root = RootNamed(parts.front());
    if (!root)
      Fail(lineNo, "expected a root key such as HKEY_LOCAL_MACHINE, found " + Quote(parts.front()));
    inSection_ = true;
    target_ = nullptr;  // deleted keys and other roots take their values nowhere
    if (*root == RootKind::LocalMachine && !deletion) {
      parts.erase(parts.begin());
      target_ = &hive_.Add(parts);
    }
  }

  // "name"=data or @=data.
  void ValueLine(View line, size_t lineNo) {
    if (!inSection_)
      Fail(lineNo, "expected a key in brackets before the first value, found " + Quote(line));
    std::u16string name;
    size_t pos = 1;
    if (line.front() == u'"') pos = ReadQuoted(line, 0, lineNo, name);
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] != u'=')
      Fail(lineNo, "expected '=' after the value name, found " + Quote(line.substr(pos)));
    const View data = TrimLeft(line.substr(pos + 1));

    RegValue value;
    if (!data.empty() && data.front() == u'"') {
      const size_t end = ReadQuoted(data, 0, lineNo, value.text);
      ExpectEnd(data.substr(end), lineNo);
      value.type = REG_SZ;
      Terminate(REG_SZ, value.text);
    } else if (!data.empty() && data.front() == u'-') {
      ExpectEnd(data.substr(1), lineNo);
      return;  // a deletion: nothing to keep
    } else if (StartsWithNoCase(data, u"DWORD:")) {
      value = Dword(data.substr(6), lineNo);
    } else if (StartsWithNoCase(data, u"HEX")) {
      value = Hex(data.substr(3), lineNo);
    } else {
      Fail(lineNo, "expected a quoted text, dword:, hex:, hex(n): or - after '=', found " +
                       Quote(data));
    }
    if (target_) target_->values[FoldName(name)] = std::move(value);
  }

  // Reads the quoted text that starts at text[start] into out; returns the
  // position after the closing quote.
  static size_t ReadQuoted(View text, size_t start, size_t lineNo, std::u16string& out) {
    for (size_t i = start + 1; i < text.size(); ++i) {
      const char16_t ch = text[i];
      if (ch == u'"') return i + 1;
      if (ch != u'\\') {
        out.push_back(ch);
        continue;
      }
      if (i + 1 >= text.size()) break;
      const char16_t escaped = text[++i];
      if (escaped != u'\\' && escaped != u'"')
        Fail(lineNo, "unknown escape " + Quote(text.substr(i - 1, 2)) +
                         " in a quoted text: write a backslash as \\\\ and a quote as \\\"");
      out.push_back(escaped);
    }
    Fail(lineNo, "expected a closing '\"' in " + Quote(text.substr(start)));
  }

  static void ExpectEnd(View rest, size_t lineNo) {
    rest = TrimLeft(rest);
    if (!rest.empty() && rest.front() != u';')
      Fail(lineNo, "expected the end of the line or a comment after the value, found " +
                       Quote(rest));
  }

  static RegValue Dword(View rest, size_t lineNo) {
    size_t digits = 0;
    while (digits < rest.size() && HexDigit(rest[digits]) >= 0) ++digits;
    const std::optional<uint32_t> number = ParseHex(rest.substr(0, digits), 8);
    if (!number)
      Fail(lineNo, "expected 1 to 8 hex digits after dword:, found " + Quote(rest));
    ExpectEnd(rest.substr(digits), lineNo);
    RegValue value;
    value.type = REG_DWORD;
    for (int shift = 0; shift < 32; shift += 8)
      value.bytes.push_back(static_cast<char>((*number >> shift) & 0xFF));
    return value;
  }

  // After "hex": ":" or "(n):", then the list of bytes.
  RegValue Hex(View rest, size_t lineNo) {
    RegValue value;
    value.type = REG_BINARY;
    if (!rest.empty() && rest.front() == u'(') {
      const size_t close = rest.find(u')');
      const std::optional<uint32_t> type =
          close == View::npos ? std::nullopt : ParseHex(rest.substr(1, close - 1), 8);
      if (!type) Fail(lineNo, "expected a type of 1 to 8 hex digits in hex(n), found " + Quote(rest));
      value.type = *type;
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != u':')
      Fail(lineNo, "expected ':' after hex or hex(n), found " + Quote(rest));
    const std::string bytes = HexList(rest.substr(1), lineNo);
    if (IsTextType(value.type))
      value.text = HexText(value.type, bytes, lineNo);
    else
      value.bytes = bytes;
    return value;
  }

  // Bytes separated by commas; a line that ends in a backslash goes on in
  // the next line.
  std::string HexList(View first, size_t lineNo) {
    std::u16string joined;
    std::vector<size_t> lineOf;  // the file's line of each character of joined
    View segment = first;
    size_t segmentLine = lineNo;
    while (true) {
      segment = TrimRight(segment.substr(0, segment.find(u';')));
      const bool continued = !segment.empty() && segment.back() == u'\\';
      if (continued) segment.remove_suffix(1);
      joined += segment;
      lineOf.insert(lineOf.end(), segment.size(), segmentLine);
      if (!continued) break;
      if (next_ >= lines_.size())
        Fail(segmentLine, "the hex list goes on past the end of the file");
      segmentLine = next_ + 1;
      segment = lines_[next_++];
    }

    std::string bytes;
    if (Trim(joined).empty()) return bytes;
    const View all = joined;
    for (size_t start = 0;;) {
      const size_t end = std::min(all.find(u',', start), all.size());
      const View piece = Trim(all.substr(start, end - start));
      if (piece.empty()) {
        const size_t at = std::min(start == 0 ? 0 : start - 1, all.size() - 1);
        Fail(lineOf[at], "expected a hex byte between commas in the hex list");
      }
      const std::optional<uint32_t> byte = ParseHex(piece, 2);
      if (!byte) {
        const size_t at = static_cast<size_t>(piece.data() - all.data());
        Fail(lineOf[at], "expected a hex byte (two hex digits), found " + Quote(piece));
      }
      bytes.push_back(static_cast<char>(*byte));
      if (end == all.size()) break;
      start = end + 1;
    }
    return bytes;
  }

  // The text that the bytes of hex(1), hex(2) or hex(7) hold: UTF-16LE in a
  // version 5.00 file, code page 932 in a REGEDIT4 file.
  std::u16string HexText(uint32_t type, const std::string& bytes, size_t lineNo) const {
    std::u16string units;
    const std::string form = "hex(" + std::to_string(type) + ")";
    if (unicode_) {
      if (bytes.size() % 2 != 0)
        Fail(lineNo, "expected an even number of bytes in " + form +
                         ": its text is UTF-16LE in a version 5.00 file");
      for (size_t i = 0; i < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                              (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    } else {
      size_t bad = 0;
      std::optional<std::u16string> decoded = codepage::DecodeCp932(bytes, &bad);
      if (!decoded)
        Fail(lineNo, "byte " + std::to_string(bad) + " of " + form +
                         " is not code page 932 text, as a REGEDIT4 file holds");
      units = std::move(*decoded);
    }
    Terminate(type, units);
    return units;
  }

  std::vector<std::u16string> lines_;
  size_t next_ = 0;            // index of the next line to read
  bool unicode_ = true;        // version 5.00 (else REGEDIT4)
  bool inSection_ = false;     // a key line has been read
  RegKey* target_ = nullptr;   // the key that takes the values, if any
  RegHive hive_;
};

}  // namespace

std::variant<RegHive, RegFileError> ParseRegFile(std::string_view bytes) {
  auto lines = DecodeRegLines(bytes);
  if (auto* error = std::get_if<RegFileError>(&lines)) return *error;
  try {
    return Parser(std::move(std::get<std::vector<std::u16string>>(lines))).Run();
  } catch (const Failure& failure) {
    return failure.error;
  }
}

}  // namespace lukora::platform
