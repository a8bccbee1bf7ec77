#include "platform/RegFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "codepage/Cp932.h"
#include "codepage/Utf8.h"
#include "platform/RegText.h"
#include "platform/Registry.h"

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

// A piece of the file quoted in a message, cut short when long. Characters
// that do not print (a zero, a stray carriage return) show escaped, as \x00
// or \r, so that the message stays one whole line.
std::string Quote(View text) {
  constexpr size_t kMax = 40;
  const bool cut = text.size() > kMax;
  if (cut) text = text.substr(0, kMax);
  std::string quoted = "\"";
  std::u16string run;  // printable characters not yet added
  auto flush = [&] {
    quoted += codepage::Utf16ToUtf8Lossy(run);
    run.clear();
  };
  for (char16_t ch : text) {
    if (ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0)) {
      run.push_back(ch);
      continue;
    }
    flush();
    switch (ch) {
      case u'\r': quoted += "\\r"; break;
      case u'\n': quoted += "\\n"; break;
      case u'\t': quoted += "\\t"; break;
      default: {
        static const char* digits = "0123456789abcdef";
        quoted += "\\x";
        quoted += digits[(ch >> 4) & 0xF];
        quoted += digits[ch & 0xF];
      }
    }
  }
  flush();
  return quoted + (cut ? "...\"" : "\"");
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

struct Failure {
  RegFileError error;
};

[[noreturn]] void Fail(size_t line, std::string message) {
  throw Failure{RegFileError{line, std::move(message)}};
}

using ValueSink = std::function<void(std::u16string, RegValue)>;

// Reads a whole file to check it and index its keys, or, for a lookup, one
// key's lines of a file checked before.
class Parser {
public:
  // The whole file.
  explicit Parser(std::string_view bytes) : lines_(bytes) {}
  // The key line at offset and the values after it, of a file whose
  // encoding and header are known.
  Parser(std::string_view bytes, size_t offset, bool utf16, bool unicode)
      : lines_(bytes, offset, utf16), unicode_(unicode), one_(true) {}

  // The file checked, its keys in index_.
  void Run() {
    ReadHeader();
    while (NextLine(line_)) Line();
  }

  // The parts below the root of the key line where the reader starts.
  std::vector<std::u16string> KeyParts() {
    NextLine(line_);
    const View line = TrimLeft(line_);
    if (line.empty() || line.front() != u'[') return {};
    return KeyLine(line, lines_.LineNumber());
  }

  // The values of the key line where the reader starts, up to the next key
  // line, in the order of the file.
  void Values(const ValueSink& sink) {
    sink_ = &sink;
    KeyParts();
    if (!keep_) return;
    while (NextLine(line_)) {
      if (TrimLeft(line_).substr(0, 1) == u"[") break;
      Line();
    }
  }

  std::vector<RegKeyIndexEntry> TakeIndex() { return std::move(index_); }
  bool Utf16() const { return lines_.Utf16(); }
  bool Unicode() const { return unicode_; }

private:
  void Line() {
    const size_t lineNo = lines_.LineNumber();
    const View line = TrimLeft(line_);
    if (line.empty() || line.front() == u';') return;
    if (line.front() == u'[')
      KeyLine(line, lineNo);
    else if (line.front() == u'"' || line.front() == u'@')
      ValueLine(line, lineNo);
    else
      Fail(lineNo, "expected a key in brackets, a value or a comment, found " + Quote(line));
  }

  // The next line of the file, or false at its end; bytes that are not
  // valid in the file's encoding fail.
  bool NextLine(std::u16string& line) {
    if (lines_.Next(line)) return true;
    if (lines_.Error()) throw Failure{*lines_.Error()};
    return false;
  }

  void ReadHeader() {
    NextLine(line_);
    const View header = TrimRight(line_);
    if (header == kHeader5)
      unicode_ = true;
    else if (header == kHeader4)
      unicode_ = false;
    else
      Fail(1, "expected the header \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\", "
              "found " + Quote(header) +
              (header.find(u'\0') != View::npos ? " (a UTF-16 file needs its byte order mark)" : ""));
  }

  // [ROOT\key\...] or [-ROOT\key\...], then blanks or a comment. Returns
  // the parts below the root of a key of HKEY_LOCAL_MACHINE that is not
  // deleted, and indexes the key; nothing for any other.
  std::vector<std::u16string> KeyLine(View line, size_t lineNo) {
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
    keep_ = false;  // deleted keys and other roots take their values nowhere
    if (*root != RootKind::LocalMachine || deletion) return {};
    keep_ = true;
    parts.erase(parts.begin());
    if (!one_) Index(parts);
    return parts;
  }

  // The key line just read names its key, with a section of values, and
  // each key above it. A key above is indexed once, at its first mention.
  // (A key above whose hash equals that of a key already named would be
  // missed: with 64 bits that takes far more keys than a file can hold.)
  void Index(const std::vector<std::u16string>& parts) {
    std::vector<uint64_t> hashes{RegPathHash().Value()};
    RegPathHash hash;
    for (const std::u16string& part : parts) {
      hash.Add(FoldName(part));
      hashes.push_back(hash.Value());
    }
    const uint64_t line = lines_.LineOffset();
    const auto depth = static_cast<uint32_t>(parts.size());
    index_.push_back(RegKeyIndexEntry{hashes[depth], line, depth, true});
    if (!named_.insert(hashes[depth]).second) return;
    for (uint32_t d = depth; d-- > 1;) {
      if (!named_.insert(hashes[d]).second) break;
      index_.push_back(RegKeyIndexEntry{hashes[d], line, d, false});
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
      std::u16string text;
      const size_t end = ReadQuoted(data, 0, lineNo, text);
      ExpectEnd(data.substr(end), lineNo);
      value = TextValue(REG_SZ, std::move(text));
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
    if (keep_ && sink_) (*sink_)(FoldName(name), std::move(value));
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
      value.data.push_back(static_cast<char>((*number >> shift) & 0xFF));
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
    std::string bytes = HexList(rest.substr(1), lineNo);
    if (IsTextType(value.type)) return TextValue(value.type, HexText(value.type, bytes, lineNo));
    value.data = std::move(bytes);
    return value;
  }

  // Bytes separated by commas; a line that ends in a backslash goes on in
  // the next line.
  std::string HexList(View first, size_t lineNo) {
    std::u16string joined;
    // Where each line's part of joined starts, and the line's number.
    std::vector<std::pair<size_t, size_t>> parts;
    View segment = first;
    size_t segmentLine = lineNo;
    while (true) {
      segment = TrimRight(segment.substr(0, segment.find(u';')));
      const bool continued = !segment.empty() && segment.back() == u'\\';
      if (continued) segment.remove_suffix(1);
      parts.emplace_back(joined.size(), segmentLine);
      joined += segment;
      if (!continued) break;
      if (!NextLine(more_)) Fail(segmentLine, "the hex list goes on past the end of the file");
      segmentLine = lines_.LineNumber();
      segment = more_;
    }
    auto lineOf = [&](size_t at) {
      const auto part = std::upper_bound(parts.begin(), parts.end(), std::make_pair(at, SIZE_MAX));
      return std::prev(part)->second;
    };

    std::string bytes;
    if (Trim(joined).empty()) return bytes;
    const View all = joined;
    for (size_t start = 0;;) {
      const size_t end = std::min(all.find(u',', start), all.size());
      const View piece = Trim(all.substr(start, end - start));
      if (piece.empty()) {
        const size_t at = std::min(start == 0 ? 0 : start - 1, all.size() - 1);
        Fail(lineOf(at), "expected a hex byte between commas in the hex list");
      }
      const std::optional<uint32_t> byte = ParseHex(piece, 2);
      if (!byte) {
        const size_t at = static_cast<size_t>(piece.data() - all.data());
        Fail(lineOf(at), "expected a hex byte (two hex digits), found " + Quote(piece));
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
    return units;
  }

  RegLines lines_;
  std::u16string line_;        // the line being read
  std::u16string more_;        // a line that continues a hex list
  bool unicode_ = true;        // version 5.00 (else REGEDIT4)
  bool one_ = false;           // one key's lines, for a lookup
  bool inSection_ = false;     // a key line has been read
  bool keep_ = false;          // the values go to the key last read
  const ValueSink* sink_ = nullptr;
  std::vector<RegKeyIndexEntry> index_;
  std::unordered_set<uint64_t> named_;  // hashes of the keys indexed
};

}  // namespace

std::variant<RegHive, RegFileError> ParseRegFile(std::string_view bytes) {
  return ParseRegFile(std::string(bytes));
}

std::variant<RegHive, RegFileError> ParseRegFile(std::string&& bytes) {
  try {
    Parser parser(bytes);
    parser.Run();
    const bool utf16 = parser.Utf16();
    const bool unicode = parser.Unicode();
    return RegHive(std::move(bytes), utf16, unicode, parser.TakeIndex());
  } catch (const Failure& failure) {
    return failure.error;
  }
}

std::vector<std::u16string> RegKeyPartsAt(std::string_view bytes, size_t offset, bool utf16) {
  try {
    return Parser(bytes, offset, utf16, true).KeyParts();
  } catch (const Failure&) {
    return {};  // not after a check of the whole file
  }
}

void RegValuesAt(std::string_view bytes, size_t offset, bool utf16, bool unicode,
                 const std::function<void(std::u16string, RegValue)>& sink) {
  try {
    Parser(bytes, offset, utf16, unicode).Values(sink);
  } catch (const Failure&) {
    // not after a check of the whole file
  }
}

}  // namespace lukora::platform
