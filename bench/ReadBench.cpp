// Reading the main window's description, the one the program carries,
// against copying its bytes.
//
// Nearly all of the description's 805,690 bytes are its pictures; the reader
// keeps them as views into the bytes read, so reading should cost a fraction
// of copying them. Both benchmarks work on the same embedded bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "description/Reader.h"
#include "forms/EmbeddedForms.h"

namespace {

using namespace lukora::description;

Bytes MainWindow() {
  for (const lukora::DescriptionEntry& entry : lukora::EmbeddedDescriptions())
    if (entry.name == "frmMain") return Bytes(entry.data, entry.size);
  std::fprintf(stderr, "read_bench: the program carries no description of frmMain\n");
  std::abort();
}

size_t CountRecords(const Records& list) {
  size_t n = list.size();
  for (const Record& r : list) n += CountRecords(r.children);
  return n;
}

// The bytes of the pictures in a record and the records inside it.
size_t PictureBytes(const Record& record) {
  size_t n = 0;
  for (const Property& p : record.properties)
    if (const auto* picture = std::get_if<Picture>(&p.value)) n += picture->data.size();
  for (const Record& child : record.children) n += PictureBytes(child);
  return n;
}

void BM_ReadMainWindow(benchmark::State& state) {
  const Bytes bytes = MainWindow();
  for (auto _ : state) {
    auto tree = ReadDescription(bytes);
    if (!tree) {
      state.SkipWithError(tree.error().ToString().c_str());
      break;
    }
    benchmark::DoNotOptimize(tree);
  }
  const auto tree = ReadDescription(bytes);
  if (!tree) return;
  state.counters["records"] = static_cast<double>(1 + CountRecords(tree->form.children) + CountRecords(tree->menus));
  state.counters["pictures"] = static_cast<double>(PictureBytes(tree->form));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadMainWindow);

void BM_MemcpyMainWindow(benchmark::State& state) {
  const Bytes bytes = MainWindow();
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyMainWindow);

}  // namespace

BENCHMARK_MAIN();
