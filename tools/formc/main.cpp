// formc: compiles a window's readable source into its description, and
// dumps a description back to source.
//
//   formc compile SOURCE.json OUT
//   formc dump DESCRIPTION [PICTURE_DIR]
//
// dump prints the source on standard output and writes the pictures into
// PICTURE_DIR (default: the current folder); the source names them by
// PICTURE_DIR as given, so it reads back when saved in the current folder.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "description/Reader.h"
#include "description/Source.h"
#include "description/SourceFiles.h"
#include "description/Writer.h"

namespace {

using namespace lukora::description;

int Usage() {
  std::cerr << "usage: formc compile SOURCE.json OUT\n"
               "       formc dump DESCRIPTION [PICTURE_DIR]\n";
  return 1;
}

// Every error is printed one way: "formc: <file>: <error>", the file left
// out where the error names it itself (one that cannot be read or written).
int Fail(const Error& error, const std::string& file = {}) {
  std::cerr << "formc: " << (file.empty() ? "" : file + ": ") << error.ToString() << "\n";
  return 1;
}

int Compile(const std::string& source, const std::string& out) {
  auto tree = ReadSourceFile(source);
  // A fault of the file itself names it and has no place; a fault in what
  // it holds has its place in the source, after the file's name.
  if (!tree) return Fail(tree.error(), tree.error().place.empty() ? std::string() : source);
  auto bytes = WriteDescription(*tree);
  if (!bytes) return Fail(bytes.error(), source);
  if (auto written = WriteFileBytes(out, *bytes); !written) return Fail(written.error());
  return 0;
}

int Dump(const std::string& description, const std::string& pictureDir) {
  auto bytes = ReadFileBytes(description);
  if (!bytes) return Fail(bytes.error());
  auto tree = ReadDescription(*bytes);
  if (!tree) return Fail(tree.error(), description);
  const std::filesystem::path folder = pictureDir.empty() ? "." : pictureDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return Fail(Error{.message = "cannot make the folder for the pictures: " + ec.message()},
                folder.string());
  auto source = DescriptionToSource(*tree, SavePicturesInto(folder, pictureDir, tree->form.name));
  if (!source) return Fail(source.error(), description);
  std::cout << *source;
  std::cout.flush();
  if (!std::cout) return Fail(Error{.message = "cannot write"}, "standard output");
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : "");
  return Usage();
}

// Every failure that formc foresees has its own message and status 1; this
// is the last guard, for what it does not foresee.
int InternalError(const char* what) {
  std::fprintf(stderr, "formc: internal error: %s\n", what);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return InternalError(e.what());
  } catch (...) {
    return InternalError("an exception of unknown type");
  }
}
