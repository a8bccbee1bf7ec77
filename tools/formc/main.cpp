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

int Fail(const std::string& file, const std::string& message) {
  std::cerr << "formc: " << file << ": " << message << "\n";
  return 1;
}

// A file that cannot be read or written: the message names it already.
int FailFile(const Error& error) {
  std::cerr << "formc: " << error.message << "\n";
  return 1;
}

int Compile(const std::string& source, const std::string& out) {
  auto text = ReadFileBytes(source);
  if (!text) return FailFile(text.error());
  auto tree = SourceToDescription(
      std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
      LoadPicturesFrom(std::filesystem::path(source).parent_path()));
  if (!tree) return Fail(source, tree.error().message);
  auto bytes = WriteDescription(*tree);
  if (!bytes) return Fail(source, bytes.error().message);
  if (auto e = WriteFileBytes(out, *bytes)) return FailFile(*e);
  return 0;
}

int Dump(const std::string& description, const std::string& pictureDir) {
  auto bytes = ReadFileBytes(description);
  if (!bytes) return FailFile(bytes.error());
  auto tree = ReadDescription(*bytes);
  if (!tree) return Fail(description, tree.error().ToString());
  const std::filesystem::path folder = pictureDir.empty() ? "." : pictureDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Fail(folder.string(), "cannot make the folder for the pictures: " + ec.message());
  auto source = DescriptionToSource(*tree, SavePicturesInto(folder, pictureDir, tree->form.name));
  if (!source) return Fail(description, source.error().message);
  std::cout << *source;
  std::cout.flush();
  if (!std::cout) return Fail("standard output", "cannot write");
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
