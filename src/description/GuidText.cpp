/*
 * Converts GUIDs between their 16 stored bytes and registry text by walking a 38-character pattern
 * whose X marks stand for hex digits. Each pair of marks maps to one stored byte through a
 * byte-order table, so the first three fields come out reversed. Reading accepts upper- or
 * lower-case digits, and writing always gives upper case.
 */
#include "description/GuidText.h"

#include <cstdio>

namespace lukora::description {
namespace {

// The byte of the GUID that each pair of hex digits stands for, in text order.
constexpr int kByteOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// The pattern has 32 X marks, taken in adjacent pairs, which gives the 16 bytes that kByteOrder
// indexes.
constexpr std::string_view kPattern = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string GuidToText(const Guid& guid) {
  std::string out(kPattern);
  int next = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != 'X') continue;
    char pair[3];
    // The first pair shows byte 3, so stored bytes 3A 4F AD 33 print as "33AD4F3A".
    std::snprintf(pair, sizeof pair, "%02X", guid.bytes[kByteOrder[next++]]);
    out[i] = pair[0];
    out[++i] = pair[1];
  }
  return out;
}

std::optional<Guid> GuidFromText(std::string_view text) {
  // Checking the length first keeps each index into kPattern in range.
  if (text.size() != kPattern.size()) return std::nullopt;
  Guid guid;
  int next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] != 'X') {
      if (text[i] != kPattern[i]) return std::nullopt;
      continue;
    }
    // text[i + 1] is in range because X marks always come in pairs and the lengths already match.
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    guid.bytes[kByteOrder[next++]] = static_cast<uint8_t>(high * 16 + low);
    ++i;
  }
  return guid;
}

}  // namespace lukora::description
