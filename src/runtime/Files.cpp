#include "runtime/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/NamePattern.h"
#include "runtime/PathResolver.h"
#include "runtime/RuntimeError.h"
#include "runtime/Spawn.h"

namespace lukora {
namespace {

using files::FindEntries;
using files::JoinPath;

// The attributes that FindFile takes. Read-only files are always found and
// there are no system files here, so those two bits change nothing.
constexpr int kReadOnly = 1;
constexpr int kHidden = 2;
constexpr int kSystem = 4;
constexpr int kFolder = 16;

bool IsHidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

[[noreturn]] void RaiseFileError(const char* function, TextView path, const std::string& why) {
  throw RuntimeError(ErrorKind::FileError, std::string(function) + ": \"" + ToUtf8(path) + "\": " + why);
}

// The program file that path names, as a path for this file system.
std::string ResolveProgram(TextView path, const char* function) {
  const files::ProgramPath parsed = files::ParseProgramPath(path, function);
  if (parsed.name.empty()) RaiseFileError(function, path, "no program name");
  const std::optional<std::string> folder = files::ResolveFolders(parsed, function);
  if (!folder) RaiseFileError(function, path, "no such folder");

  bool sawFolder = false;
  for (const std::string& entry : FindEntries(*folder, parsed.name, false, function)) {
    const std::string native = JoinPath(*folder, entry);
    struct stat info{};
    if (stat(native.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) sawFolder = true;
    if (!S_ISREG(info.st_mode)) continue;
    if (access(native.c_str(), X_OK) != 0) RaiseFileError(function, path, "the file is not executable");
    return native;
  }
  RaiseFileError(function, path, sawFolder ? "names a folder, not a program" : "no such file");
}

// Blank-separated words; double quotes keep blanks inside a word and are
// dropped.
std::vector<Text> SplitCommandLine(TextView commandLine) {
  std::vector<Text> words;
  Text word;
  bool inWord = false;
  bool quoted = false;
  for (const char16_t c : commandLine) {
    if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace

Text FindFile(const Text& path, Integer attributes) {
  constexpr const char* kFunction = "FindFile";
  const int wanted = attributes.Value();
  if ((wanted & ~(kReadOnly | kHidden | kSystem | kFolder)) != 0)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       std::string(kFunction) + ": attributes " + std::to_string(wanted) + " are not supported");
  if (path.empty()) RaiseFileError(kFunction, path, "the path is empty");

  const files::ProgramPath parsed = files::ParseProgramPath(path, kFunction);
  const std::optional<std::string> folder = files::ResolveFolders(parsed, kFunction);
  if (!folder || parsed.name.empty()) return {};

  const bool wildcards = files::HasWildcards(FromUtf8(parsed.name));
  for (const std::string& entry : FindEntries(*folder, parsed.name, wildcards, kFunction)) {
    if (IsHidden(entry) && (wanted & kHidden) == 0) continue;
    struct stat info{};
    if (stat(JoinPath(*folder, entry).c_str(), &info) != 0) continue;  // a dangling link, say
    if (S_ISREG(info.st_mode) || (S_ISDIR(info.st_mode) && (wanted & kFolder) != 0)) return FromUtf8(entry);
  }
  return {};
}

double StartProgram(const Text& commandLine, Integer windowStyle) {
  constexpr const char* kFunction = "StartProgram";
  // Window styles: hidden, normal, minimised, maximised, normal without and
  // minimised without the focus. Programs here choose their own windows.
  const int style = windowStyle.Value();
  if (style < 0 || style > 6 || style == 5)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       std::string(kFunction) + ": window style " + std::to_string(style) + " is not one of 0-4, 6");
  if (TrimText(commandLine).empty()) RaiseFileError(kFunction, commandLine, "the command line is empty");

  if (commandLine.find(u'\0') != Text::npos)
    RaiseFileError(kFunction, commandLine, "the command line holds a character of code 0");

  // A whole command line that names a program is that program, blanks and all.
  std::optional<std::string> whole;
  try {
    whole = ResolveProgram(commandLine, kFunction);
  } catch (const RuntimeError&) {
    // not a program as a whole: the first word is the program
  }
  if (whole) return files::SpawnDetached(*whole, {}, kFunction);

  const std::vector<Text> words = SplitCommandLine(commandLine);
  if (words.empty()) RaiseFileError(kFunction, commandLine, "the command line names no program");
  const std::string program = ResolveProgram(words.front(), kFunction);
  std::vector<std::string> arguments;
  for (size_t i = 1; i < words.size(); ++i) arguments.push_back(ToUtf8(words[i]));
  return files::SpawnDetached(program, arguments, kFunction);
}

}  // namespace lukora
