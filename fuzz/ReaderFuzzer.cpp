// Fuzzes the description reader. Whatever the bytes, the reader returns a
// tree or an error inside the input, without touching memory it should
// not. What it reads and keeps the format's rules, the writer writes back
// byte for byte, and so does a trip through the readable source where the
// source can say it; what breaks them, the writer refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "description/ControlIds.h"
#include "description/Reader.h"
#include "description/Rules.h"
#include "description/Source.h"
#include "description/Writer.h"

namespace {

using namespace lukora::description;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "reader_fuzzer: %s\n", what.c_str());
  std::abort();
}

void ExpectSameBytes(const Result<std::vector<uint8_t>>& written, Bytes input, const char* how) {
  if (!written) Fault(std::string(how) + ": the writer refused: " + written.error().ToString());
  if (written->size() != input.size() || !std::equal(input.begin(), input.end(), written->begin()))
    Fault(std::string(how) + ": the bytes written differ from the bytes read");
}

void SourceRoundTrip(const Description& tree, Bytes input) {
  std::map<std::string, std::vector<uint8_t>> pictures;
  auto text = DescriptionToSource(tree, [&](const PictureToSave& p) -> Result<std::string> {
    std::string name = "p" + std::to_string(pictures.size());
    pictures[name].assign(p.data.begin(), p.data.end());
    return name;
  });
  if (!text) return;  // e.g. an unknown ProgID: the source cannot say it
  auto back = SourceToDescription(*text, [&](const std::string& name) -> Result<std::vector<uint8_t>> {
    auto it = pictures.find(name);
    if (it == pictures.end()) return Error{.message = "no picture " + name};
    return it->second;
  });
  if (!back) Fault("the source of a description does not compile: " + back.error().ToString());
  ExpectSameBytes(WriteDescription(*back), input, "through the source");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes input(data, size);
  const auto tree = ReadDescription(input);
  if (!tree) {
    if (!tree.error().offset) Fault("a read error without an offset");
    if (*tree.error().offset > size) Fault("an error offset beyond the input");
    return 0;
  }
  if (!FindRuleBreak(*tree, RecordLabel)) {
    // The reader is lenient about the format's rules on positions and tab
    // order; the writer and the source keep them.
    if (WriteDescription(*tree)) Fault("the writer wrote a window that breaks the format's rules");
    return 0;
  }
  ExpectSameBytes(WriteDescription(*tree), input, "read then written");
  SourceRoundTrip(*tree, input);
  return 0;
}
