/*
 * Turns a path in the program's syntax into a path on this file system. ParseProgramPath checks
 * the text and splits it into folders and a last name. ResolveFolders walks the folders from the
 * root or the current folder, asking FindEntries at each step for entries that match without
 * regard to case and keeping the first that is a folder. FindEntries also takes a wildcard
 * pattern, matched through MatchesPattern.
 */
#include "runtime/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <tuple>

#include "runtime/NamePattern.h"
#include "runtime/RuntimeError.h"

namespace lukora::files {
namespace {

[[noreturn]] void RaiseFileError(const char* function, const std::string& path, const std::string& why) {
  throw RuntimeError(ErrorKind::FileError, std::string(function) + ": \"" + path + "\": " + why);
}

void RejectUnusableCharacters(TextView path, const char* function) {
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    // A code 0 would end the C string early; the error shows only the path before it.
    if (c == 0) RaiseFileError(function, ToUtf8(path.substr(0, i)), "the path holds a character of code 0");
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    // A high surrogate followed by a low one forms a pair and both are skipped; any other
    // surrogate raises.
    if (high && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF)
      ++i;
    else if (high || low)
      RaiseFileError(function, ToUtf8(path), "the path holds a lone surrogate");
  }
}

bool IsFolder(const std::string& path) {
  // stat follows symbolic links, so a link to a folder counts as a folder.
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

ProgramPath ParseProgramPath(TextView path, const char* function) {
  RejectUnusableCharacters(path, function);
  std::string native = ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // Example: "C:\a\b.txt" becomes "/a/b.txt", absolute, with folders {"a"} and name "b.txt".
  if (native.size() >= 2 && isLetter(native[0]) && native[1] == ':') native.erase(0, 2);

  ProgramPath out;
  out.absolute = !native.empty() && native[0] == '/';
  size_t start = 0;
  while (true) {
    const size_t slash = native.find('/', start);
    const std::string part = native.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Checked for every part, the last name included; the limit counts UTF-8 bytes.
    if (part.size() > NAME_MAX)
      RaiseFileError(function, ToUtf8(path), "the name \"" + part.substr(0, 40) + "...\" is longer than " +
                                                 std::to_string(NAME_MAX) + " bytes");
    if (slash == std::string::npos) {
      out.name = part;
      break;
    }
    // Empty parts from doubled or leading separators are skipped.
    if (!part.empty()) out.folders.push_back(part);
    start = slash + 1;
  }
  return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::vector<std::string> FindEntries(const std::string& folder, const std::string& name, bool wildcards,
                                     const char* function) {
  // The exact name is tried first, without following links. Only ENOENT falls through to the scan.
  if (!wildcards) {
    struct stat info{};
    if (lstat(JoinPath(folder, name).c_str(), &info) == 0) return {name};
    // A part of folder is not a folder, so nothing can be inside it.
    if (errno == ENOTDIR) return {};
    if (errno != ENOENT) RaiseFileError(function, JoinPath(folder, name), std::strerror(errno));
  }

  const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
  if (!dir) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    RaiseFileError(function, folder, std::strerror(errno));
  }
  const Text wanted = FromUtf8(name);
  struct Found {
    Text folded;
    std::string name;
  };
  std::vector<Found> found;
  // readdir gives nullptr both at the end and on failure; errno, reset before each call, tells the
  // two apart.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    const Text text = FromUtf8(entryName);
    if (wildcards ? MatchesPattern(text, wanted) : SameNameIgnoringCase(text, wanted)) {
      Text folded = text;
      std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
      found.push_back({std::move(folded), entryName});
    }
    errno = 0;
  }
  if (errno != 0) RaiseFileError(function, folder, std::strerror(errno));

  // Sorting on the folded name, then the bytes, gives an order that does not depend on readdir's.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return std::tie(a.folded, a.name) < std::tie(b.folded, b.name); });
  std::vector<std::string> names;
  names.reserve(found.size());
  for (Found& f : found) names.push_back(std::move(f.name));
  return names;
}

std::optional<std::string> ResolveFolders(const ProgramPath& path, const char* function) {
  // With no folders, this "/" or "." is the result.
  std::string current = path.absolute ? "/" : ".";
  for (const std::string& folder : path.folders) {
    if (folder == "." || folder == "..") {
      current = JoinPath(current, folder);
      continue;
    }
    const std::vector<std::string> candidates = FindEntries(current, folder, false, function);
    // When the exact name exists it is the only candidate, so if it is a file the search ends with
    // nullopt.
    const auto it = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const std::string& c) { return IsFolder(JoinPath(current, c)); });
    if (it == candidates.end()) return std::nullopt;
    current = JoinPath(current, *it);
  }
  return current;
}

}  // namespace lukora::files
