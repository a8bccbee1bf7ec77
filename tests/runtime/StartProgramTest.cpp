/*
 * Tests StartProgram, which starts the program named at the front of a command line in the
 * program's path syntax and returns its process id. SetUp writes one recording shell script into
 * two folders, one with a blank in its name, and WaitForMarker polls for what the script recorded.
 * The tests check how arguments are split, that shell syntax arrives as plain text, that no child
 * is left to reap, and that anything that cannot start raises an error at once.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestSupport.h"
#include "runtime/Files.h"

namespace lukora {
namespace {

namespace fs = std::filesystem;
using test::RaisedKind;

// Programs in a temporary folder. The tool records its process id and its
// arguments in a marker file, and renames it into place when done.
class StartProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(temp_.Path() / "Bin");
    fs::create_directories(temp_.Path() / "My Tools");
    marker_ = temp_.Path() / "marker";
    // Writing to .tmp and then renaming means the marker exists only once complete, so
    // WaitForMarker, which checks only for existence, never reads half a line.
    const std::string recorder = "#!/bin/sh\nprintf '%s|' \"$$\" \"$#\" \"$@\" > '" + marker_.string() +
                                 ".tmp'\nmv '" + marker_.string() + ".tmp' '" + marker_.string() + "'\n";
    Write("Bin/Tool.sh", recorder, fs::perms::owner_all);
    Write("My Tools/tool.sh", recorder, fs::perms::owner_all);
  }

  void Write(const std::string& name, const std::string& content, fs::perms perms) {
    std::ofstream(temp_.Path() / name, std::ios::binary) << content;
    fs::permissions(temp_.Path() / name, perms);
  }

  Text InProgramSyntax(const std::string& rest) const { return FromUtf8(test::ProgramSyntax(temp_.Path()) + rest); }

  // What the tool recorded: "pid|count|arguments...|", or "" after a while.
  std::string WaitForMarker() const {
    // Polls at most 500 times 10 ms, about five seconds; if the marker never appears, the stream
    // fails to open and the result is empty.
    for (int i = 0; i < 500 && !fs::exists(marker_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(marker_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The id comes back as a double; it is cut to a whole number to compare with the script's $$.
  static std::string Pid(double task) { return std::to_string(static_cast<long>(task)); }

  test::TempFolder temp_;
  fs::path marker_;
};

TEST_F(StartProgramTest, StartsTheNamedProgramDirectly) {
  struct Case {
    Text commandLine;
    std::string recorded;  // after the pid
  };
  const Case cases[] = {
      {InProgramSyntax("\\BIN\\TOOL.SH"), "0|"},
      {InProgramSyntax("\\BIN\\TOOL.SH one  two"), "2|one|two|"},
      // No shell in between: its syntax reaches the program as it stands.
      {InProgramSyntax("\\BIN\\TOOL.SH $(touch pwned) ;|& *"), "4|$(touch|pwned)|;|&|*|"},
      // The whole text names a program in a folder with a blank in its name.
      {InProgramSyntax("\\MY TOOLS\\TOOL.SH"), "0|"},
      {u"\"" + InProgramSyntax("\\MY TOOLS\\TOOL.SH") + u"\" x", "1|x|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.commandLine));
    // Removed first so that each case waits for its own run, not the previous case's marker.
    fs::remove(marker_);
    const double task = StartProgram(c.commandLine, 1);
    EXPECT_GT(task, 0);
    // The script's $$ must equal the returned id, so the id belongs to the process that ran the
    // script.
    EXPECT_EQ(WaitForMarker(), Pid(task) + "|" + c.recorded);
  }
}

TEST_F(StartProgramTest, LeavesNoChildToReap) {
  StartProgram(InProgramSyntax("\\BIN\\TOOL.SH"));
  ASSERT_NE(WaitForMarker(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // After the 50 ms pause the tool has exited; waitpid failing with ECHILD means this process has
  // no child at all, so the started program was not left unreaped.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(StartProgramTest, WhatCannotBeStartedRaisesFileErrorAtOnce) {
  Write("Bin/plain.txt", "#!/bin/sh\ntouch ran\n", fs::perms::owner_read | fs::perms::owner_write);
  Write("Bin/badinterp.sh", "#!/nonexistent/interpreter\n", fs::perms::owner_all);
  Write("Bin/junk", "\x01\x02\x03\x04 not a program", fs::perms::owner_all);
  // Empty and blank lines, a missing file or folder, a trailing semicolon kept as part of the
  // name, a file without execute permission, a folder and a NUL inside the text all fail before
  // anything runs.
  const Text cases[] = {
      u"",
      u"   ",
      InProgramSyntax("\\BIN\\MISSING.SH"),
      InProgramSyntax("\\NOSUCH\\TOOL.SH"),
      InProgramSyntax("\\BIN\\TOOL.SH;"),
      InProgramSyntax("\\BIN\\PLAIN.TXT"),
      InProgramSyntax("\\BIN"),
      InProgramSyntax("\\BIN\\"),
      InProgramSyntax("\\BIN\\BADINTERP.SH"),  // exec fails: the interpreter is missing
      InProgramSyntax("\\BIN\\JUNK"),          // exec fails: not a format it knows
      InProgramSyntax("\\BIN\\TOOL.SH") + Text(1, u'\0') + u" x",
  };
  for (const Text& commandLine : cases)
    EXPECT_EQ(RaisedKind([&] { StartProgram(commandLine, 1); }), ErrorKind::FileError) << ToUtf8(commandLine);
  // A second argument of 5 is refused as InvalidArgument rather than FileError.
  EXPECT_EQ(RaisedKind([&] { StartProgram(InProgramSyntax("\\BIN\\TOOL.SH"), 5); }), ErrorKind::InvalidArgument);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // No marker means none of the failed starts ran the tool.
  EXPECT_FALSE(fs::exists(marker_));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "failed starts leave no child either";
}

TEST_F(StartProgramTest, ErrorSaysWhy) {
  try {
    StartProgram(InProgramSyntax("\\BIN\\MISSING.SH"));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), 75);
    EXPECT_NE(std::string(e.what()).find("no such file"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace lukora
