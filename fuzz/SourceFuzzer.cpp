// Fuzzes the window source reader. Whatever the text, the reader returns a
// tree or an error. A tree that the writer takes reads back from the bytes
// written, and the tree read back says the same source, pictures included.
// Pictures are not read from files here: a reference ending in ".bmp" or
// ".ico" names a small picture of that kind, any other is missing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "description/Reader.h"
#include "description/Source.h"
#include "description/Writer.h"

namespace {

using namespace lukora::description;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "source_fuzzer: %s\n", what.c_str());
  std::abort();
}

// A 1 x 1 BMP of 24 bits a pixel.
const std::vector<uint8_t> kBmp = {
    'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
    40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // info header
    4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20, 0x40, 0x80, 0};                                                // one pixel, padded
// An ICO of one 1 x 1 image of 32 bits a pixel.
const std::vector<uint8_t> kIco = {
    0, 0, 1, 0, 1, 0,                                                    // directory
    1, 1, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 22, 0, 0, 0,                   // its entry
    40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0,       // info header
    8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20, 0x40, 0x80, 0xFF, 0, 0, 0, 0};                                 // pixel, mask

Result<std::vector<uint8_t>> LoadPicture(const std::string& reference) {
  if (reference.ends_with(".bmp")) return kBmp;
  if (reference.ends_with(".ico")) return kIco;
  return Error{.message = "no picture " + reference};
}

// The tree's source, with its pictures in the order met.
std::string SourceOf(const Description& tree, std::vector<std::vector<uint8_t>>& pictures,
                     const char* which) {
  auto text = DescriptionToSource(tree, [&](const PictureToSave& p) -> Result<std::string> {
    pictures.emplace_back(p.data.begin(), p.data.end());
    return "p" + std::to_string(pictures.size()) + (p.data[0] == 'B' ? ".bmp" : ".ico");
  });
  if (!text) Fault(std::string("the source of ") + which + " cannot be said: " + text.error().ToString());
  return *text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto tree = SourceToDescription(text, LoadPicture);
  if (!tree) {
    if (tree.error().message.empty()) Fault("a source refused without a reason");
    return 0;
  }
  const auto bytes = WriteDescription(*tree);
  if (!bytes) return 0;  // the writer's own rules; compiling reports it
  const auto back = ReadDescription(*bytes);
  if (!back) Fault("a description written from a source does not read: " + back.error().ToString());

  std::vector<std::vector<uint8_t>> before, after;
  if (SourceOf(*tree, before, "the tree") != SourceOf(*back, after, "the tree read back") ||
      before != after)
    Fault("the tree read back differs from the tree written");
  const auto again = WriteDescription(*back);
  if (!again || *again != *bytes) Fault("the tree read back writes other bytes");
  return 0;
}
