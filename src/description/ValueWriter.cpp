/*
 * Checks and encodes one property value in two passes. PrepareValue refuses any value whose counts
 * cannot hold it and puts its code page 932 bytes into PreparedValue: the text, each list entry in
 * order, or the font's whole block. EmitValue then writes from those prepared bytes and from the
 * value itself, so it must get the same value and encoding that PrepareValue passed. The layouts
 * written are the ones ValueReader reads.
 */
#include "description/ValueWriter.h"

#include "description/ByteReader.h"
#include "description/FontBlock.h"
#include "description/Format.h"
#include "description/Rules.h"
#include "description/TextCodec.h"

namespace lukora::description {
namespace {

constexpr size_t kMaxU16 = 0xFFFF;

Error Fault(std::string message) { return Error{.message = std::move(message)}; }

// Appends the bytes to `out`, so a list's entries stand in order, one per entry.
Result<void> Encode(const Text& text, size_t maxBytes, std::string_view what,
                    std::vector<std::string>& out) {
  auto bytes = EncodeCountedText(text, maxBytes, what, "its count");
  if (!bytes) return bytes.error();
  out.push_back(std::move(*bytes));
  return {};
}

void EmitPosition(ByteWriter& w, const Position& p) {
  // The short form is used when every value fits and the escaped one otherwise, the same choice
  // the reader insists on.
  if (FitsShortPosition(p)) {
    for (int32_t v : {p.left, p.top, p.width, p.height}) w.I16(static_cast<int16_t>(v));
    return;
  }
  w.U16(format::kPositionEscape);
  for (int32_t v : {p.left, p.top, p.width, p.height}) w.I32(v);
}

}  // namespace

Result<void> PrepareValue(Encoding encoding, const Value& value, PreparedValue& prepared) {
  switch (encoding) {
    case Encoding::Cp932Text:
      return Encode(std::get<Text>(value), kMaxU16, "the text", prepared.texts);
    case Encoding::Tag:
      // A tag's limit counts UTF-16 units, which is what its count holds, not bytes.
      if (std::get<Text>(value).size() > kMaxU16)
        return Fault("the tag: " + std::to_string(std::get<Text>(value).size()) +
                     " UTF-16 units, at most 65535 fit its count");
      return {};
    case Encoding::Font: {
      // The block whole, so that emitting it is a copy.
      ByteWriter block;
      if (auto written = WriteFontBlock(block, std::get<Font>(value)); !written)
        return Fault(written.error().message);
      // The block's bytes travel as the single prepared text, which EmitValue appends unchanged.
      prepared.texts.push_back(std::string(block.Data().begin(), block.Data().end()));
      return {};
    }
    case Encoding::Picture: {
      const Picture& p = std::get<Picture>(value);
      if (!p.present) return {};
      // The count written is the data size plus the header, and it must stay below kNoPicture,
      // which would read as no picture; so the data may hold at most kNoPicture - 1 - header
      // bytes.
      if (p.data.size() > format::kNoPicture - 1 - format::kPictureHeaderSize)
        return Fault("the picture: " + std::to_string(p.data.size()) + " bytes, too many to store");
      if (auto checked = CheckPictureData(p.data); !checked)
        return Fault("the picture, at byte " + std::to_string(checked.error().offset.value_or(0)) + ": " +
                     checked.error().message);
      return {};
    }
    case Encoding::List: {
      const List& l = std::get<List>(value);
      if (l.entries().size() > kMaxU16)
        return Fault("the list: " + std::to_string(l.entries().size()) + " entries, at most 65535 fit");
      // Entries are encoded in order, and the first that fails names its index, as "list entry 2".
      for (size_t i = 0; i < l.entries().size(); ++i)
        if (auto encoded = Encode(l.entries()[i], kMaxU16, "list entry " + std::to_string(i), prepared.texts);
            !encoded)
          return encoded;
      return {};
    }
    case Encoding::ExternalData:
      if (std::get<ExternalData>(value).data.size() > 0xFFFFFFFFu)
        return Fault("the external data: too many bytes to store");
      return {};
    // The fixed-size encodings need no check.
    default:
      return {};
  }
}

void EmitValue(ByteWriter& w, Encoding encoding, const Value& value,
               const PreparedValue& prepared) {
  switch (encoding) {
    case Encoding::Boolean: w.U8(std::get<bool>(value) ? format::kTrue : format::kFalse); return;
    case Encoding::Byte: w.U8(std::get<uint8_t>(value)); return;
    case Encoding::Word: w.U16(std::get<uint16_t>(value)); return;
    case Encoding::Long: w.U32(std::get<uint32_t>(value)); return;
    case Encoding::SignedLong: w.I32(std::get<int32_t>(value)); return;
    case Encoding::Colour: w.U32(std::get<Colour>(value).value); return;
    case Encoding::Cp932Text:
      // The cast cannot truncate, since PrepareValue held the text to 65535 bytes.
      w.U16(static_cast<uint16_t>(prepared.texts[0].size()));
      w.Append(prepared.texts[0]);
      w.U8(0x00);
      return;
    case Encoding::Tag: {
      const Text& t = std::get<Text>(value);
      // PrepareValue held the tag to 65535 units, so its count fits.
      w.U16(static_cast<uint16_t>(t.size()));
      w.Utf16(t);
      return;
    }
    case Encoding::Position: EmitPosition(w, std::get<Position>(value)); return;
    case Encoding::ClientRect: {
      const ClientRect& c = std::get<ClientRect>(value);
      for (int32_t v : {c.left, c.top, c.width, c.height}) w.I32(v);
      return;
    }
    case Encoding::Font: w.Append(prepared.texts[0]); return;
    case Encoding::Picture: {
      const Picture& p = std::get<Picture>(value);
      if (!p.present) {
        w.U32(format::kNoPicture);
        return;
      }
      // PrepareValue bounded the size, so the count stays below kNoPicture and does not wrap.
      w.U32(static_cast<uint32_t>(p.data.size() + format::kPictureHeaderSize));
      w.Append(Bytes(format::kPictureMarker));
      w.U32(static_cast<uint32_t>(p.data.size()));
      w.Append(p.data);
      return;
    }
    case Encoding::List: {
      // The prepared texts are the entries, one each, in their order.
      const auto& entries = prepared.texts;
      w.U16(static_cast<uint16_t>(entries.size()));
      // An empty list is only its zero count, with no marker, as the reader expects.
      if (entries.empty()) return;
      w.U16(format::kListMarker);
      for (const auto& e : entries) {
        w.U16(static_cast<uint16_t>(e.size()));
        w.Append(e);
      }
      return;
    }
    case Encoding::ExternalData: {
      const Bytes data = std::get<ExternalData>(value).data;
      w.Append(Bytes(format::kExternalDataMarker));
      // PrepareValue refused data beyond 0xFFFFFFFF bytes, so the cast keeps the size.
      w.U32(static_cast<uint32_t>(data.size()));
      w.Append(data);
      return;
    }
    case Encoding::None: return;
  }
}

}  // namespace lukora::description
