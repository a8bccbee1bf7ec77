/*
 * Tests MatchesPattern on single file names. The match ignores case, including full-width and
 * accented letters. "*" matches any run, "?" matches one character or none at the end of a name
 * part, and a pattern ending in "." matches names that have no extension.
 */
#include <gtest/gtest.h>

#include "runtime/NamePattern.h"

namespace lukora::files {
namespace {

TEST(NamePatternTest, MatchesAsTheDirectorySearchDoes) {
  struct Case {
    const char16_t* pattern;
    const char16_t* name;
    bool matches;
  };
  const Case cases[] = {
      {u"MSINFO32.EXE", u"msinfo32.exe", true},
      {u"MSINFO32.EXE", u"MsInfo32.Exe", true},
      {u"MSINFO32.EXE", u"msinfo32.exe2", false},
      {u"MSINFO32.EXE", u"msinfo32", false},
      {u"*", u"a.b", true},
      {u"*.*", u"noext", true},
      {u"*.*", u"a.b", true},
      {u"*.txt", u"A.TXT", true},
      {u"*.txt", u"a.b.txt", true},
      {u"*.txt", u"a.txt.bak", false},
      {u"*.txt", u"atxt", false},
      {u"*.", u"noext", true},
      {u"*.", u"a.b", false},
      {u"foo.", u"foo", true},
      {u"a*b", u"ab", true},
      {u"a*b", u"aXYb", true},
      {u"a*b", u"aXYc", false},
      {u"a?", u"a", true},
      {u"a?", u"ab", true},
      {u"a?", u"abc", false},
      {u"a?c", u"abc", true},
      {u"a?c", u"ac", false},
      {u"???.exe", u"ab.exe", true},
      {u"???.exe", u"abc.exe", true},
      {u"???.exe", u"abcd.exe", false},
      {u"b?.txt", u"b.txt", true},
      {u"ＡＢＣ.TXT", u"ａｂｃ.txt", true},
      {u"ÄRGER.TXT", u"ärger.txt", true},
      {u"ｼｽﾃﾑ.*", u"ｼｽﾃﾑ.txt", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
        << ToUtf8(c.pattern) << " against " << ToUtf8(c.name);
}

// With twelve stars, trying every split of 255 letters would not finish. The test needs an answer
// both ways, and with no 'b' in the name the first pattern fails.
TEST(NamePatternTest, LongNamesDoNotBlowUp) {
  const Text name(255, u'a');
  EXPECT_FALSE(MatchesPattern(name, u"*a*a*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(MatchesPattern(name, u"*a*a*a*a*a*a*a*a*a*a*a*a*"));
}

}  // namespace
}  // namespace lukora::files
