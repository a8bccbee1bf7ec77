// Names: when two are one, and how messages name a record.
#include "description/Rules.h"

#include <gtest/gtest.h>

#include "SampleWindow.h"

namespace lukora::description {
namespace {

// Names compare as the same only when their bytes match except for the case of A to Z and a to z;
// the empty pair counts as the same.
TEST(Names, AreOneWhenTheyDifferOnlyInTheCaseOfAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"cmdOK", "cmdOK", true},
      {"cmdOK", "CMDok", true},
      {"lbl_Num1", "LBL_num1", true},
      {"", "", true},
      {"cmdOK", "cmdOK1", false},
      {"cmdOK", "cmdOL", false},
      // Bytes 0x20 apart that are no letters stay apart.
      {"a@", "a`", false},
      {"a[", "a{", false},
      {"a_", "a\x7F", false},
      {"a\xC1", "a\xE1", false},
  };
  // Each pair is checked in both orders, so the comparison must give the same answer whichever
  // name comes first.
  for (const auto& c : cases) {
    EXPECT_EQ(SameName(c.a, c.b), c.same) << "'" << c.a << "' and '" << c.b << "'";
    EXPECT_EQ(SameName(c.b, c.a), c.same) << "'" << c.b << "' and '" << c.a << "'";
  }
}

// Only the window's label gets the "window" prefix, and only an array member gets its index in
// parentheses after the quoted name.
TEST(Names, ARecordIsNamedByItsNameAndIndexAndTheWindowAsSuch) {
  Record window = sample::Control("frmMain", ClassCode::Form, {});
  Record control = sample::Control("cmdOK", ClassCode::CommandButton, {});
  Record member = sample::Member("lblNum", ClassCode::Label, 4, {});
  EXPECT_EQ(RecordLabel(window), "window 'frmMain'");
  EXPECT_EQ(RecordLabel(control), "'cmdOK'");
  EXPECT_EQ(RecordLabel(member), "'lblNum'(4)");
}

}  // namespace
}  // namespace lukora::description
