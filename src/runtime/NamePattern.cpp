/*
 * Compares file names without regard to case and matches them against wildcard patterns. Compile
 * turns the pattern into tokens, where the kind of a star or dot depends on the character after
 * it. Matcher then walks the tokens against the name and memoises each pair of pattern and name
 * positions, so each pair is computed at most once.
 */
#include "runtime/NamePattern.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lukora::files {
namespace {

// The pattern's characters after the directory search's conversion.
enum class Token : char {
  Literal,
  Star,     // any run of characters
  StarToLastDot,  // "*" before a dot: any run that does not pass the name's last dot
  AnyOrEnd,       // "?": one character, or nothing at a dot or the end of the name
  DotOrEnd,       // "." before a wildcard or at the end: a dot, or the end of the name
};

struct Element {
  Token token;
  char16_t c = 0;
};

std::vector<Element> Compile(TextView pattern) {
  // Compiled to a single Star, which matches every name, the empty one included.
  if (pattern == u"*.*") return {{Token::Star}};
  std::vector<Element> out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    const bool atEnd = i + 1 == pattern.size();
    if (c == u'?')
      out.push_back({Token::AnyOrEnd});
    else if (c == u'*')
      out.push_back({next == u'.' ? Token::StarToLastDot : Token::Star});
    else if (c == u'.' && (atEnd || next == u'?' || next == u'*'))
      out.push_back({Token::DotOrEnd});
    else
      out.push_back({Token::Literal, FoldCase(c)});
  }
  return out;
}

class Matcher {
public:
  Matcher(TextView name, std::vector<Element> pattern)
      : name_(name),
        pattern_(std::move(pattern)),
        lastDot_(name.rfind(u'.')),
        memo_((pattern_.size() + 1) * (name.size() + 1), kUnknown) {}

  bool Match(size_t p, size_t n) {
    char& known = memo_[p * (name_.size() + 1) + n];
    if (known == kUnknown) known = Compute(p, n) ? kYes : kNo;
    return known == kYes;
  }

private:
  static constexpr char kUnknown = 0, kYes = 1, kNo = 2;

  bool Compute(size_t p, size_t n) {
    const size_t end = name_.size();
    if (p == pattern_.size()) return n == end;
    const Element& e = pattern_[p];
    switch (e.token) {
      case Token::Literal:
        return n < end && FoldCase(name_[n]) == e.c && Match(p + 1, n + 1);
      case Token::Star:
        for (size_t k = n; k <= end; ++k)
          if (Match(p + 1, k)) return true;
        return false;
      case Token::StarToLastDot: {
        // Example: "*." against "a.b" has lastDot_ 1, so the star stops at 0 or 1 and the trailing
        // DotOrEnd fails; "ab" has no dot, so the star may reach the end.
        const size_t limit = lastDot_ != TextView::npos && lastDot_ >= n ? lastDot_ : end;
        for (size_t k = n; k <= limit; ++k)
          if (Match(p + 1, k)) return true;
        return false;
      }
      case Token::AnyOrEnd:
        // A "?" consumes one character unless it is a dot or the name has ended; in those cases it
        // consumes nothing.
        if (n < end && name_[n] != u'.') return Match(p + 1, n + 1);
        return Match(p + 1, n);
      case Token::DotOrEnd:
        if (n < end && name_[n] == u'.') return Match(p + 1, n + 1);
        // Without a dot here, the token matches only at the name's end and consumes nothing.
        return n == end && Match(p + 1, n);
    }
    return false;
  }

  TextView name_;
  std::vector<Element> pattern_;
  size_t lastDot_;
  std::vector<char> memo_;
};

}  // namespace

char16_t FoldCase(char16_t c) {
  const auto shift = [c](int by) { return static_cast<char16_t>(c - by); };
  if (c >= u'a' && c <= u'z') return shift(0x20);
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return shift(0x20);   // à..þ except ÷
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return shift(0x20);   // α..ω except final ς
  if (c >= 0x0430 && c <= 0x044F) return shift(0x20);                  // а..я
  // This block sits 0x50 above its upper-case forms 0x0400..0x040F, unlike the 0x20 of the others.
  if (c >= 0x0450 && c <= 0x045F) return shift(0x50);                  // ѐ..џ
  if (c >= 0xFF41 && c <= 0xFF5A) return shift(0x20);                  // ａ..ｚ
  return c;
}

bool SameNameIgnoringCase(TextView a, TextView b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

bool HasWildcards(TextView name) { return name.find_first_of(u"*?") != TextView::npos; }

bool MatchesPattern(TextView name, TextView pattern) {
  Matcher matcher(name, Compile(pattern));
  return matcher.Match(0, 0);
}

}  // namespace lukora::files
