/*
 * Checks that each listed ErrorKind keeps its fixed error number and message, and that what()
 * gives the message alone or, when a detail is passed, the message, a colon and the detail.
 */
#include <gtest/gtest.h>

#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

TEST(RuntimeErrorTest, NumbersAndTextsStayAsListed) {
  struct Case {
    ErrorKind kind;
    int number;
    const char* text;
  };
  const Case cases[] = {
      {ErrorKind::InvalidArgument, 5, "Invalid procedure call or argument"},
      {ErrorKind::Overflow, 6, "Overflow"},
      {ErrorKind::IndexOutOfBounds, 9, "Subscript out of range"},
      {ErrorKind::FloatInvalid, 11, "Invalid floating-point operation"},
      {ErrorKind::FloatDivisionByZero, 12, "Floating-point division by zero"},
      {ErrorKind::FloatOverflow, 13, "Floating-point overflow"},
      {ErrorKind::FileError, 75, "Path/File access error"},
      {ErrorKind::MemberCallFailed, 91, "Method or property call failed"},
  };
  for (const Case& c : cases) {
    const RuntimeError e(c.kind);
    EXPECT_EQ(e.Number(), c.number);
    EXPECT_EQ(e.Text(), c.text);
    // Without a detail, what() must equal Text() exactly, with no trailing colon.
    EXPECT_STREQ(e.what(), c.text) << "no detail, nothing appended";
  }
}

TEST(RuntimeErrorTest, DetailFollowsTheText) {
  const RuntimeError e(ErrorKind::IndexOutOfBounds, "lblNum3(7)");
  EXPECT_EQ(e.Text(), "Subscript out of range");
  // Text() stays the bare message; only what() carries the detail.
  EXPECT_STREQ(e.what(), "Subscript out of range: lblNum3(7)");
}

}  // namespace
}  // namespace lukora
