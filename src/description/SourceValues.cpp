/*
 * Converts one property value between the tree's Value and a JSON source value, chosen by the
 * property's Encoding. Reading checks each JSON kind and range and reports failure as a
 * SourceError at the value's JSON path. Writing refuses a text whose bytes the standard encoding
 * would not give back. Pictures cross through callbacks given by the caller, so files are never
 * touched here. External data is turned away in both directions.
 */
#include "description/SourceValues.h"

#include <limits>

#include "codepage/Utf8.h"
#include "description/ByteReader.h"
#include "description/ExternalSource.h"
#include "description/Format.h"
#include "description/Rules.h"
#include "description/TextCodec.h"

namespace lukora::description {

// Measures with EncodeText, so a text that still holds its read bytes is measured by those bytes.
// The message leaves out "expected " so that each caller can place and word it.
Result<void> CheckCp932Text(const Text& text, size_t maxBytes) {
  Character bad;
  const auto bytes = EncodeText(text, &bad);
  if (!bytes)
    return Error{.message = "a text that code page 932 can hold, found " + bad.Describe() + ", which it cannot"};
  if (bytes->size() > maxBytes)
    return Error{.message = "a text of at most " + std::to_string(maxBytes) + " bytes in code page 932, found " +
                            std::to_string(bytes->size())};
  return {};
}

namespace {

using json = nlohmann::ordered_json;

// Accepts only JSON integers that fit int64_t: an unsigned number above its maximum, and a float
// such as 1.0, both give nullopt.
std::optional<int64_t> Whole(const json& j) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (j.is_number_integer()) return j.get<int64_t>();
  return std::nullopt;
}

template <typename T>
Result<Value> WholeValue(const json& j, const std::string& path) {
  // The range comes from T: for uint8_t it is 0 to 255, so 256 or -1 fails with "from 0 to 255".
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const auto v = Whole(j);
  if (!v || *v < lo || *v > hi)
    return SourceError(path, "expected a whole number from " + std::to_string(lo) + " to " +
                                 std::to_string(hi));
  return Value(static_cast<T>(*v));
}

Result<Value> ColourValue(const json& j, const std::string& path) {
  const std::string* s = j.get_ptr<const std::string*>();
  // Exactly ten characters, "0x" or "0X" then eight hex digits; "0x00FF00FF" gives 0x00FF00FF,
  // with the first digit ending up highest.
  bool ok = s && s->size() == 10 && (*s)[0] == '0' && ((*s)[1] == 'x' || (*s)[1] == 'X');
  uint32_t v = 0;
  for (size_t i = 2; ok && i < s->size(); ++i) {
    const char c = (*s)[i];
    const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    ok = d >= 0;
    // The mask keeps the shift defined on a bad digit; ok is then false, the loop stops and v is
    // thrown away.
    v = v << 4 | static_cast<uint32_t>(d & 0xF);
  }
  if (!ok) return SourceError(path, "expected a colour as a text of 0x and eight hex digits");
  return Value(Colour{v});
}

template <typename Rect>
Result<Value> RectValue(const json& j, const std::string& path) {
  std::optional<int64_t> v[4];
  // Each of the four must be whole and fit int32_t, as in [120, 240, 4800, 3600].
  bool ok = j.is_array() && j.size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) {
    v[i] = Whole(j[i]);
    ok = v[i] && *v[i] >= std::numeric_limits<int32_t>::min() &&
         *v[i] <= std::numeric_limits<int32_t>::max();
  }
  if (!ok) return SourceError(path, "expected an array of four whole numbers (left, top, width, "
                                    "height in twips)");
  return Value(Rect{static_cast<int32_t>(*v[0]), static_cast<int32_t>(*v[1]),
                    static_cast<int32_t>(*v[2]), static_cast<int32_t>(*v[3])});
}

template <typename Rect>
json RectJson(const Rect& r) {
  // Written in the same order that RectValue reads it.
  return json::array({r.left, r.top, r.width, r.height});
}

// A text that code page 932 can hold in at most maxBytes.
Result<Text> Cp932Text(const json& j, const std::string& path, size_t maxBytes) {
  // UTF-8 is checked first, then the code page 932 form and length; the second kind of failure is
  // given back after "expected ".
  auto text = TextFromJson(j, path);
  if (!text) return text;
  if (auto held = CheckCp932Text(*text, maxBytes); !held)
    return SourceError(path, "expected " + held.error().message);
  return text;
}

Result<Value> ListValue(const json& j, const std::string& path) {
  if (!j.is_array()) return SourceError(path, "expected an array of texts");
  // At most 65535 entries, each at most 65535 bytes; an entry's errors carry its index, as in
  // "List[3]".
  if (j.size() > 0xFFFF) return SourceError(path, "expected at most 65535 entries");
  List::Entries entries;
  for (size_t i = 0; i < j.size(); ++i) {
    auto entry = Cp932Text(j[i], path + "[" + std::to_string(i) + "]", 0xFFFF);
    if (!entry) return entry.error();
    entries.push_back(std::move(*entry));
  }
  return Value(List(std::move(entries)));
}

Result<Value> PictureValue(const json& j, const std::string& path, const PictureFromText& picture) {
  // Null is no picture. An empty text is refused here, so the loader is never asked for "".
  if (j.is_null()) return Value(Picture{});
  if (!j.is_string())
    return SourceError(path, "expected the path of a BMP or ICO file, or null for no picture");
  if (j.get_ref<const std::string&>().empty())
    return SourceError(path, "expected the path of a BMP or ICO file, or null for no picture, "
                             "found an empty text");
  auto data = picture(j.get<std::string>(), path);
  if (!data) return data.error();
  // The picture's reference and the byte where its data fails go into the message; an error with
  // no offset reports byte 0.
  if (auto checked = CheckPictureData(*data); !checked)
    return SourceError(path, j.get<std::string>() + ", at byte " +
                                 std::to_string(checked.error().offset.value_or(0)) + ": " +
                                 checked.error().message);
  return Value(Picture{true, *data});
}

}  // namespace

// An empty path stands for the whole source.
Error SourceError(const std::string& jsonPath, std::string message) {
  return Error{.message = std::move(message),
               .place = jsonPath.empty() ? std::string("(source)") : jsonPath};
}

Result<Text> TextFromJson(const json& j, const std::string& path) {
  if (!j.is_string()) return SourceError(path, "expected a text");
  size_t bad = 0;
  // On failure, bad holds the offset of the first byte that is not UTF-8.
  auto text = codepage::Utf8ToUtf16(j.get_ref<const std::string&>(), &bad);
  if (!text)
    return SourceError(path, "expected a text in UTF-8, found a bad byte at " + std::to_string(bad));
  return Text(*text);
}

Result<json> TextToJson(const Text& text, const std::string& path) {
  // The source gives a text back in the standard form only; a dump never
  // says what would compile to other bytes.
  if (auto second = FindSecondForm(text))
    return SourceError(path, "cannot write the text in the source form: " + second->Describe());
  // On failure, bad holds the index of the unpaired surrogate unit.
  size_t bad = 0;
  auto s = codepage::Utf16ToUtf8(text, &bad);
  if (!s)
    return SourceError(path, "cannot write the text in UTF-8: character " + std::to_string(bad) +
                                 " is an unpaired surrogate");
  return json(std::move(*s));
}

Result<json> ValueToJson(Encoding encoding, const Value& value, const std::string& path,
                         const PictureToText& picture) {
  switch (encoding) {
    case Encoding::Boolean: return json(std::get<bool>(value));
    case Encoding::Byte: return json(std::get<uint8_t>(value));
    case Encoding::Word: return json(std::get<uint16_t>(value));
    case Encoding::Long: return json(std::get<uint32_t>(value));
    case Encoding::SignedLong: return json(std::get<int32_t>(value));
    // Written through HexWord and read back by ColourValue as "0x" and eight digits.
    case Encoding::Colour: return json(HexWord(std::get<Colour>(value).value));
    case Encoding::Cp932Text:
    // Both are written as plain texts; on reading, a Tag is checked only for at most 65535 UTF-16
    // units, a Cp932Text for its code page 932 bytes.
    case Encoding::Tag: return TextToJson(std::get<Text>(value), path);
    case Encoding::Position: return RectJson(std::get<Position>(value));
    case Encoding::ClientRect: return RectJson(std::get<ClientRect>(value));
    case Encoding::Font: {
      auto font = FontToSource(std::get<Font>(value));
      if (!font) return SourceError(path, font.error().message);  // a font has no bytes here
      return font;
    }
    case Encoding::Picture: {
      const Picture& p = std::get<Picture>(value);
      if (!p.present) return json(nullptr);
      auto text = picture(p.data, path);
      // The whole of the saver's error becomes the message, placed after this value's path.
      if (!text) return SourceError(path, text.error().ToString());
      return json(std::move(*text));
    }
    case Encoding::List: {
      json list = json::array();
      const auto& entries = std::get<List>(value).entries();
      for (size_t i = 0; i < entries.size(); ++i) {
        auto entry = TextToJson(entries[i], path + "[" + std::to_string(i) + "]");
        // The entry's error already carries its own indexed path.
        if (!entry) return entry;
        list.push_back(std::move(*entry));
      }
      return list;
    }
    case Encoding::None: return json(nullptr);
    // ExternalData leaves the switch for the shared error below, as does any encoding not listed.
    case Encoding::ExternalData: break;
  }
  return SourceError(path, "the external control's data goes through its record");
}

Result<Value> ValueFromJson(Encoding encoding, const json& j, const std::string& path,
                            const PictureFromText& picture) {
  switch (encoding) {
    case Encoding::Boolean:
      if (!j.is_boolean()) return SourceError(path, "expected true or false");
      return Value(j.get<bool>());
    case Encoding::Byte: return WholeValue<uint8_t>(j, path);
    case Encoding::Word: return WholeValue<uint16_t>(j, path);
    case Encoding::Long: return WholeValue<uint32_t>(j, path);
    case Encoding::SignedLong: return WholeValue<int32_t>(j, path);
    case Encoding::Colour: return ColourValue(j, path);
    case Encoding::Cp932Text: {
      auto text = Cp932Text(j, path, 0xFFFF);
      if (!text) return text.error();
      return Value(std::move(*text));
    }
    case Encoding::Tag: {
      auto text = TextFromJson(j, path);
      if (!text) return text.error();
      if (text->size() > 0xFFFF) return SourceError(path, "expected at most 65535 UTF-16 units");
      return Value(std::move(*text));
    }
    case Encoding::Position: return RectValue<Position>(j, path);
    case Encoding::ClientRect: return RectValue<ClientRect>(j, path);
    case Encoding::Font: {
      auto font = FontFromSource(j, path);
      if (!font) return font.error();
      // A font without "name" is taken as FontFromSource gave it; a name that is present must also
      // fit 255 bytes in code page 932.
      if (!j.contains("name")) return Value(std::move(*font));
      if (auto name = Cp932Text(j["name"], path + ".name", 0xFF); !name) return name.error();
      return Value(std::move(*font));
    }
    case Encoding::Picture: return PictureValue(j, path, picture);
    case Encoding::List: return ListValue(j, path);
    case Encoding::None:
      // A property with no value accepts only null.
      if (!j.is_null()) return SourceError(path, "expected null: the property has no value");
      return Value(NoValue{});
    case Encoding::ExternalData: break;
  }
  return SourceError(path, "the external control's data goes through its record");
}

}  // namespace lukora::description
