/*
 * Reads one property value from a ByteReader by its encoding and appends it, built in place, to a
 * record's properties. The readers do not return faults: they leave them in the ByteReader, read
 * on without checking between reads, and test Failed() before trusting what they read. Fonts and
 * lists go through AppendRepeatable, which asks RepeatedValues for bytes seen before and records
 * each value it newly decodes. RepeatedValues keeps eight slots in a ring and replaces the oldest
 * first.
 */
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
  // Only 0x00 and 0xFF are accepted, and the fault points at the byte itself, whose offset was
  // saved before the read.
  if (!r.Failed() && b != format::kFalse && b != format::kTrue)
    r.Fail(at, "expected a boolean (0x00 or 0xFF), found " + HexByte(b));
  // Any byte other than kTrue reads as false, a rejected one included.
  return b == format::kTrue;
}

void ReadCp932Text(ByteReader& r, Text& out) {
  const uint16_t count = r.U16("a text's byte count");
  // The fault is anchored at the first text byte, the start from which the decode error's own
  // offset counts.
  const size_t at = r.Offset();
  const Bytes bytes = r.Take(count, "the text's bytes");
  // The terminator is checked before decoding, so a missing zero fails the read even when the
  // bytes decode.
  r.ExpectU8(0x00, "the text's terminator");
  if (r.Failed()) return;
  if (auto decoded = DecodeText(bytes, out); !decoded) r.Fail(at, decoded.error());
}

void ReadTag(ByteReader& r, Text& out) {
  // The count is in UTF-16 units, not bytes: a count of 3 takes 6 bytes.
  const uint16_t units = r.U16("a tag's count of UTF-16 units");
  r.Utf16(units, "the tag's UTF-16LE text", out);
}

Position ReadPosition(ByteReader& r) {
  const size_t at = r.Offset();
  Position p;
  // Only a peek: when the word is not the escape, the same two bytes are the short form's Left.
  if (r.PeekU16() == format::kPositionEscape) {
    r.U16("the position's escape word");
    p.left = r.I32("the position's Left");
    p.top = r.I32("the position's Top");
    p.width = r.I32("the position's Width");
    p.height = r.I32("the position's Height");
    // Each position has one form. The escaped form is refused when all four values would fit the
    // short one, so writing it back, as EmitPosition does, gives the same bytes.
    if (!r.Failed() && FitsShortPosition(p))
      r.Fail(at, "expected the short position form (4 x int16), since every value lies in "
                 "-32767..32767, found the escaped form 00 80");
    return p;
  }
  p.left = r.I16("the position's Left");
  p.top = r.I16("the position's Top");
  p.width = r.I16("the position's Width");
  p.height = r.I16("the position's Height");
  // The short form is likewise refused when a value falls outside the short range, which
  // EmitPosition would write escaped.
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
  // kNoPicture in the count stands for no picture, and the value ends there.
  if (r.Failed() || count == format::kNoPicture) return {};
  r.Expect(format::kPictureMarker, "the picture marker 6C 74 00 00");
  const size_t sizeAt = r.Offset();
  const uint32_t size = r.U32("the picture's data size");
  if (r.Failed()) return {};
  // The count also covers the marker and the size word: data of 100 bytes gives a count of 108.
  // The sum is taken in 64 bits, so a size near 2^32 cannot wrap into a match.
  if (uint64_t{size} + format::kPictureHeaderSize != count) {
    r.Fail(countAt, "expected the picture's byte count to be its data size " +
                        std::to_string(size) + " + 8, found " + std::to_string(count));
    return {};
  }
  const size_t dataAt = r.Offset();
  const Bytes data = r.Take(size, "the picture's data");
  if (r.Failed()) return {};
  if (auto checked = CheckPictureData(data); !checked) {
    // Empty data has no bytes to point at, so the fault goes on the size word.
    if (size == 0) r.Fail(sizeAt, checked.error().message);
    else r.Fail(dataAt, checked.error());
    return {};
  }
  return Picture{true, data};
}

List ReadList(ByteReader& r, const Text::allocator_type& memory) {
  const uint16_t count = r.U16("the list's entry count");
  // A count of zero is the whole empty list, and no marker follows it.
  if (r.Failed() || count == 0) return {};
  r.ExpectU16(format::kListMarker, "the list marker word");
  List::Entries entries(memory);
  // The reservation is capped by the input left, since each entry takes at least its 2-byte count:
  // a count of 60000 with 100 bytes left reserves 50.
  entries.reserve(std::min<size_t>(count, r.Remaining() / 2));  // 2 bytes an entry at least
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t length = r.U16("a list entry's byte count");
    const size_t at = r.Offset();
    const Bytes bytes = r.Take(length, "the list entry's bytes");
    // On any fault the entries read so far are dropped and an empty list is returned.
    if (r.Failed()) return {};
    if (auto decoded = DecodeTextBack(bytes, entries); !decoded) {
      r.Fail(at, decoded.error());
      return {};
    }
  }
  return List(std::move(entries));
}

ExternalData ReadExternalData(ByteReader& r) {
  r.Expect(format::kExternalDataMarker, "the external data marker 4C 42 09 00");
  const uint32_t count = r.U32("the external data's byte count");
  // The data keeps the offset where its bytes began.
  const size_t at = r.Offset();
  return ExternalData{r.Take(count, "the external control's data"), at};
}

// The property, its value made in place on the properties' memory.
template <typename T, typename... Args>
Property& Append(Properties& out, uint8_t id, Args&&... args) {
  // This must not reallocate: RepeatedValues holds pointers to values already appended, hence the
  // room ReadProperty requires.
  return out.emplace_back(id, std::in_place_type<T>, std::forward<Args>(args)...);
}

// A font or a list: one repeated from before shares or copies it.
Property& AppendRepeatable(ByteReader& r, Encoding encoding, uint8_t id, Properties& out,
                           RepeatedValues& repeated) {
  // The properties' allocator, so that the new font or list draws on the same memory as the
  // record.
  const Text::allocator_type memory = out.get_allocator();
  // Kept so that, after decoding, the bytes consumed can be remembered as a prefix of them.
  const Bytes ahead = r.Ahead();
  size_t size = 0;
  if (const Value* known = repeated.Find(encoding, ahead, size)) {
    // The repeat's bytes are skipped, not decoded and checked again.
    r.Take(size, "a repeated value");
    // A font is made empty on the tree's memory, then assigned: an
    // assignment keeps the target's memory, where a copy would draw on the
    // heap. A list made on the memory of the one it repeats shares its
    // entries.
    if (encoding == Encoding::Font) {
      Property& p = Append<Font>(out, id, memory);
      std::get<Font>(p.value) = std::get<Font>(*known);
      return p;
    }
    return Append<List>(out, id, std::get<List>(*known), memory);
  }
  Property* p = nullptr;
  if (encoding == Encoding::Font) {
    p = &Append<Font>(out, id, memory);
    ReadFontBlock(r, std::get<Font>(p->value));
  } else {
    p = &Append<List>(out, id, ReadList(r, memory), memory);
  }
  // Only a value read without fault is remembered, under exactly the bytes it took: with 500 bytes
  // ahead and 460 left afterwards, the first 40.
  if (!r.Failed()) repeated.Remember(encoding, ahead.first(ahead.size() - r.Remaining()), p->value);
  return *p;
}

}  // namespace

Property& ReadProperty(ByteReader& r, Encoding encoding, uint8_t id, Properties& out,
                       RepeatedValues& repeated) {
  switch (encoding) {
    case Encoding::Boolean: return Append<bool>(out, id, ReadBoolean(r));
    case Encoding::Byte: return Append<uint8_t>(out, id, r.U8("a byte value"));
    case Encoding::Word: return Append<uint16_t>(out, id, r.U16("a word value"));
    case Encoding::Long: return Append<uint32_t>(out, id, r.U32("a long value"));
    case Encoding::SignedLong: return Append<int32_t>(out, id, r.I32("a long value"));
    case Encoding::Colour: return Append<Colour>(out, id, Colour{r.U32("a colour")});
    case Encoding::Cp932Text: {
      // The text is made empty on the properties' memory and then decoded into where it stands, so
      // its characters draw on that memory.
      Property& p = Append<Text>(out, id, out.get_allocator());
      ReadCp932Text(r, std::get<Text>(p.value));
      return p;
    }
    case Encoding::Tag: {
      Property& p = Append<Text>(out, id, out.get_allocator());
      ReadTag(r, std::get<Text>(p.value));
      return p;
    }
    case Encoding::Position: return Append<Position>(out, id, ReadPosition(r));
    case Encoding::ClientRect: return Append<ClientRect>(out, id, ReadClientRect(r));
    case Encoding::Picture: return Append<Picture>(out, id, ReadPicture(r));
    case Encoding::ExternalData: return Append<ExternalData>(out, id, ReadExternalData(r));
    case Encoding::Font:
    case Encoding::List: return AppendRepeatable(r, encoding, id, out, repeated);
    case Encoding::None: break;
  }
  // None appends a NoValue without reading anything. An encoding outside the switch fails the
  // reader and still gets a NoValue, so each path returns a property.
  if (encoding != Encoding::None) r.Fail("expected a known encoding");
  return Append<NoValue>(out, id);
}

const Value* RepeatedValues::Find(Encoding encoding, Bytes ahead, size_t& size) const {
  // Newest first: a value most often repeats the one just before it.
  for (size_t age = 1; age <= entries_.size(); ++age) {
    // Walks back from the slot written last: with next_ 3, ages 1 to 8 visit slots 2, 1, 0, 7, 6,
    // 5, 4, 3.
    const Entry& e = entries_[(next_ + entries_.size() - age) % entries_.size()];
    // Empty bytes mark a slot never written, which never matches; a remembered value must also lie
    // wholly within the bytes ahead.
    if (e.encoding == encoding && !e.bytes.empty() && e.bytes.size() <= ahead.size() &&
        std::equal(e.bytes.begin(), e.bytes.end(), ahead.begin())) {
      size = e.bytes.size();
      return e.value;
    }
  }
  return nullptr;
}

void RepeatedValues::Remember(Encoding encoding, Bytes bytes, const Value& value) {
  // Overwrites the oldest slot; fonts and lists share the eight slots.
  entries_[next_] = {encoding, bytes, &value};
  next_ = (next_ + 1) % entries_.size();
}

}  // namespace lukora::description
