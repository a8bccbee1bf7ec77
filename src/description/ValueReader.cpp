#include "description/ValueReader.h"

#include <algorithm>

#include "description/FontBlock.h"
#include "description/Format.h"
#include "description/Rules.h"
#include "description/TextCodec.h"

namespace lukora::description {
namespace {

bool ReadBoolean(ByteReader& r) {
  const size_t at = r.Offset();
  const uint8_t b = r.U8("a boolean");
  if (!r.Failed() && b != format::kFalse && b != format::kTrue)
    r.Fail(at, "expected a boolean (0x00 or 0xFF), found " + HexByte(b));
  return b == format::kTrue;
}

void ReadCp932Text(ByteReader& r, Text& out) {
  const uint16_t count = r.U16("a text's byte count");
  const size_t at = r.Offset();
  const Bytes bytes = r.Take(count, "the text's bytes");
  r.ExpectU8(0x00, "the text's terminator");
  if (r.Failed()) return;
  if (auto fault = DecodeText(bytes, out)) r.Fail(at + fault->offset, fault->message);
}

void ReadTag(ByteReader& r, Text& out) {
  const uint16_t units = r.U16("a tag's count of UTF-16 units");
  r.Utf16(units, "the tag's UTF-16LE text", out);
}

Position ReadPosition(ByteReader& r) {
  const size_t at = r.Offset();
  Position p;
  if (r.PeekU16() == format::kPositionEscape) {
    r.U16("the position's escape word");
    p.left = r.I32("the position's Left");
    p.top = r.I32("the position's Top");
    p.width = r.I32("the position's Width");
    p.height = r.I32("the position's Height");
    if (!r.Failed() && FitsShortPosition(p))
      r.Fail(at, "expected the short position form (4 x int16), since every value lies in "
                 "-32767..32767, found the escaped form 00 80");
    return p;
  }
  p.left = r.I16("the position's Left");
  p.top = r.I16("the position's Top");
  p.width = r.I16("the position's Width");
  p.height = r.I16("the position's Height");
  if (!r.Failed() && !FitsShortPosition(p))
    r.Fail(at, "expected short position values in -32767..32767, found -32768, which only the "
               "escaped form holds");
  return p;
}

ClientRect ReadClientRect(ByteReader& r) {
  ClientRect c;
  c.left = r.I32("the client area's left");
  c.top = r.I32("the client area's top");
  c.width = r.I32("the client area's width");
  c.height = r.I32("the client area's height");
  return c;
}

Picture ReadPicture(ByteReader& r) {
  const size_t countAt = r.Offset();
  const uint32_t count = r.U32("the picture's byte count");
  if (r.Failed() || count == format::kNoPicture) return {};
  r.Expect(format::kPictureMarker, "the picture marker 6C 74 00 00");
  const size_t sizeAt = r.Offset();
  const uint32_t size = r.U32("the picture's data size");
  if (r.Failed()) return {};
  if (uint64_t{size} + format::kPictureHeaderSize != count) {
    r.Fail(countAt, "expected the picture's byte count to be its data size " +
                        std::to_string(size) + " + 8, found " + std::to_string(count));
    return {};
  }
  const size_t dataAt = r.Offset();
  const Bytes data = r.Take(size, "the picture's data");
  if (r.Failed()) return {};
  if (auto fault = CheckPictureData(data)) {
    r.Fail(size == 0 ? sizeAt : dataAt + fault->offset, fault->message);
    return {};
  }
  return Picture{true, data};
}

List ReadList(ByteReader& r, const Text::allocator_type& memory) {
  const uint16_t count = r.U16("the list's entry count");
  if (r.Failed() || count == 0) return {};
  r.ExpectU16(format::kListMarker, "the list marker word");
  List::Entries entries(memory);
  entries.reserve(std::min<size_t>(count, r.Remaining() / 2));  // 2 bytes an entry at least
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t length = r.U16("a list entry's byte count");
    const size_t at = r.Offset();
    const Bytes bytes = r.Take(length, "the list entry's bytes");
    if (r.Failed()) return {};
    if (auto fault = DecodeTextBack(bytes, entries)) {
      r.Fail(at + fault->offset, fault->message);
      return {};
    }
  }
  return List(std::move(entries));
}

ExternalData ReadExternalData(ByteReader& r) {
  r.Expect(format::kExternalDataMarker, "the external data marker 4C 42 09 00");
  const uint32_t count = r.U32("the external data's byte count");
  return ExternalData{r.Take(count, "the external control's data")};
}

// Texts, fonts and lists are made on the tree's memory.
void Decode(ByteReader& r, Encoding encoding, Value& out, const Text::allocator_type& memory) {
  switch (encoding) {
    case Encoding::Boolean: out = ReadBoolean(r); return;
    case Encoding::Byte: out = r.U8("a byte value"); return;
    case Encoding::Word: out = r.U16("a word value"); return;
    case Encoding::Long: out = r.U32("a long value"); return;
    case Encoding::SignedLong: out = r.I32("a long value"); return;
    case Encoding::Colour: out = Colour{r.U32("a colour")}; return;
    case Encoding::Cp932Text: ReadCp932Text(r, out.emplace<Text>(memory)); return;
    case Encoding::Tag: ReadTag(r, out.emplace<Text>(memory)); return;
    case Encoding::Position: out = ReadPosition(r); return;
    case Encoding::ClientRect: out = ReadClientRect(r); return;
    case Encoding::Font: ReadFontBlock(r, out.emplace<Font>(memory)); return;
    case Encoding::Picture: out = ReadPicture(r); return;
    case Encoding::List: out.emplace<List>(ReadList(r, memory), memory); return;
    case Encoding::ExternalData: out = ReadExternalData(r); return;
    case Encoding::None: out = NoValue{}; return;
  }
  r.Fail("expected a known encoding");
}

}  // namespace

const Value* RepeatedValues::Find(Encoding encoding, Bytes ahead, size_t& size) const {
  // Newest first: a value most often repeats the one just before it.
  for (size_t age = 1; age <= entries_.size(); ++age) {
    const Entry& e = entries_[(next_ + entries_.size() - age) % entries_.size()];
    if (e.encoding == encoding && !e.bytes.empty() && e.bytes.size() <= ahead.size() &&
        std::equal(e.bytes.begin(), e.bytes.end(), ahead.begin())) {
      size = e.bytes.size();
      return e.value;
    }
  }
  return nullptr;
}

void RepeatedValues::Remember(Encoding encoding, Bytes bytes, const Value& value) {
  entries_[next_] = {encoding, bytes, &value};
  next_ = (next_ + 1) % entries_.size();
}

void ReadValue(ByteReader& r, Encoding encoding, Value& out, RepeatedValues& repeated,
               const Text::allocator_type& memory) {
  if (encoding != Encoding::Font && encoding != Encoding::List)
    return Decode(r, encoding, out, memory);
  const Bytes ahead = r.Ahead();
  size_t size = 0;
  if (const Value* known = repeated.Find(encoding, ahead, size)) {
    // A font is made empty on the tree's memory, then assigned: an
    // assignment keeps the target's memory, where a copy would draw on the
    // heap. A list made on the memory of the one it repeats shares its
    // entries.
    if (encoding == Encoding::Font)
      out.emplace<Font>(memory) = std::get<Font>(*known);
    else
      out.emplace<List>(std::get<List>(*known), memory);
    r.Take(size, "a repeated value");
    return;
  }
  Decode(r, encoding, out, memory);
  if (!r.Failed()) repeated.Remember(encoding, ahead.first(ahead.size() - r.Remaining()), out);
}

}  // namespace lukora::description
