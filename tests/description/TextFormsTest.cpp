// Characters that code page 932 holds under two or three codes (NEC's row
// 13, the NEC-selected and IBM extensions): each reads as its character,
// and a text read from bytes writes back the bytes it was read from, while
// a text made any other way is written in the one form that encoding gives.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SampleWindow.h"
#include "description/Reader.h"
#include "description/Source.h"
#include "description/TextCodec.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using ByteVector = std::vector<uint8_t>;

std::string Chars(const ByteVector& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Form {
  const char* name;
  ByteVector bytes;     // as read
  std::u16string text;  // what they say
  ByteVector standard;  // what encoding the text gives
};

const Form kForms[] = {
    {"NEC row 13 (standard elsewhere)", {0x87, 0x90}, u"≒", {0x81, 0xE0}},
    {"NEC row 13, its because sign", {0x87, 0x9A}, u"∵", {0x81, 0xE6}},
    {"NEC-selected IBM extension", {0xED, 0x40}, u"纊", {0xFA, 0x5C}},
    {"NEC-selected, a symbol", {0xEE, 0xF9}, u"￢", {0x81, 0xCA}},
    {"IBM extension (standard in NEC row 13)", {0xFA, 0x4A}, u"Ⅰ", {0x87, 0x54}},
    {"IBM extension, its because sign", {0xFA, 0x5B}, u"∵", {0x81, 0xE6}},
    {"amid other characters", {'a', 0x87, 0x90, 0x82, 0xA8, 0xB1, 0xED, 0x40},
     u"a≒おｱ纊", {'a', 0x81, 0xE0, 0x82, 0xA8, 0xB1, 0xFA, 0x5C}},
    {"standard form", {0x81, 0xE0, 0x87, 0x54}, u"≒Ⅰ", {0x81, 0xE0, 0x87, 0x54}},
};

TEST(TextForms, EachReadsAsItsCharacterAndWritesBackItsOwnBytes) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    Text text;
    ASSERT_TRUE(DecodeText(f.bytes, text));
    EXPECT_EQ(std::u16string(text), f.text);
    EXPECT_EQ(text.ReadFrom().empty(), f.bytes == f.standard) << "kept only when not standard";
    EXPECT_EQ(EncodeText(text), Chars(f.bytes));

    // The same characters made any other way are written in the standard form.
    EXPECT_EQ(EncodeText(Text(f.text)), Chars(f.standard));
    // A copy keeps the form; a text changed since it was read loses it.
    EXPECT_EQ(EncodeText(Text(text)), Chars(f.bytes));
    Text changed = text;
    changed += u'x';
    EXPECT_EQ(EncodeText(changed), Chars(f.standard) + "x");
    Text replaced = text;
    replaced = u"ｱ";
    EXPECT_EQ(EncodeText(replaced), "\xB1");
  }
}

TEST(TextForms, RepeatedTextsKeepTheirOwnForm) {
  // The second decoding of the same bytes comes from what the first
  // remembered; it still points at its own bytes.
  const ByteVector first = {0x87, 0x90}, second = {0x87, 0x90}, standard = {0x81, 0xE0};
  Text a, b, c;
  ASSERT_TRUE(DecodeText(first, a));
  ASSERT_TRUE(DecodeText(second, b));
  ASSERT_TRUE(DecodeText(standard, c));
  EXPECT_EQ(a.ReadFrom().data(), first.data());
  EXPECT_EQ(b.ReadFrom().data(), second.data());
  EXPECT_TRUE(c.ReadFrom().empty());
  EXPECT_EQ(a, c) << "texts compare by their characters";
}

TEST(TextForms, TheFirstCharacterInASecondFormIsNamed) {
  const ByteVector bytes = {'a', 0x82, 0xA8, 0xB1, 0xED, 0x40, 0x87, 0x90};  // a お ｱ 纊 ≒
  Text text;
  ASSERT_TRUE(DecodeText(bytes, text));
  const auto second = FindSecondForm(text);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->character, (Character{3, 0x7E8A}));
  EXPECT_EQ(second->offset, 4u);
  EXPECT_EQ(second->Describe(),
            "character 3 (U+7E8A) is stored as ED 40, which the standard form writes FA 5C");

  EXPECT_FALSE(FindSecondForm(Text(std::u16string(text)))) << "made afresh: the standard form";
  const ByteVector standard = {0x81, 0xE0};
  Text plain;
  ASSERT_TRUE(DecodeText(standard, plain));
  EXPECT_FALSE(FindSecondForm(plain));
}

// ---- in a whole description ----

// The value of a record's property, as the kind V.
template <typename V>
V& ValueAs(Description& d, std::string_view record, std::string_view property) {
  return std::get<V>(sample::ValueOf(d, record, property));
}

struct Place {
  const char* name;
  const char* record;
  std::initializer_list<uint8_t> standard;  // a character there, in its standard form
  ByteVector second;                        // another form of another character
  std::u16string text;                      // what the whole text then reads as
  std::function<Text&(Description&)> at;
  const char* dumpError;                    // what a dump says of it
};

const Place kPlaces[] = {
    {"window caption", "frmSample", {0x83, 0x54}, {0x87, 0x90}, u"≒ンプル",
     [](Description& d) -> Text& { return ValueAs<Text>(d, "frmSample", "Caption"); },
     "form.properties.Caption: cannot write the text in the source form: character 0 (U+2252) "
     "is stored as 87 90, which the standard form writes 81 E0"},
    {"list entry", "cobLoto6Like", {0x96, 0xB3}, {0xED, 0x40}, u"纊",
     [](Description& d) -> Text& {
       const List& list = ValueAs<List>(d, "cobLoto6Like", "List");
       if (list.entries().empty()) throw std::runtime_error("an empty list");
       return const_cast<Text&>(list.entries()[0]);
     },
     "form.children[6].properties.List[0]: cannot write the text in the source form: "
     "character 0 (U+7E8A) is stored as ED 40, which the standard form writes FA 5C"},
    {"font name", "lblCaption", {0x82, 0x6C}, {0xFA, 0x4A}, u"ⅠＳ Ｐゴシック",
     [](Description& d) -> Text& { return ValueAs<Font>(d, "lblCaption", "Font").name; },
     "form.children[7].properties.Font: the font name's character 0 (U+2160) is stored as "
     "FA 4A, which the standard form writes 87 54; the source form cannot say it"},
    {"menu caption", "mnuFileExit", {0x8F, 0x49}, {0xEE, 0xF9}, u"￢了(&X)",
     [](Description& d) -> Text& { return ValueAs<Text>(d, "mnuFileExit", "Caption"); },
     "menus[0].children[0].properties.Caption: cannot write the text in the source form: "
     "character 0 (U+FFE2) is stored as EE F9, which the standard form writes 81 CA"},
};

TEST(TextForms, DescriptionsReadThemAndWriteTheSameBytesBack) {
  auto written = WriteDescription(sample::Window());
  ASSERT_TRUE(written) << written.error().ToString();
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    auto tree = ReadDescription(*written);
    ASSERT_TRUE(tree) << tree.error().ToString();
    const size_t at = sample::FindInRecord(*written, *tree, p.record, p.standard);
    ByteVector patched = *written;
    std::copy(p.second.begin(), p.second.end(), patched.begin() + static_cast<ptrdiff_t>(at));

    auto read = ReadDescription(patched);
    ASSERT_TRUE(read) << read.error().ToString();
    EXPECT_EQ(std::u16string(p.at(*read)), p.text);

    auto again = WriteDescription(*read);
    ASSERT_TRUE(again) << again.error().ToString();
    EXPECT_EQ(*again, patched);
    const Description copy = *read;
    auto fromCopy = WriteDescription(copy);
    ASSERT_TRUE(fromCopy) << fromCopy.error().ToString();
    EXPECT_EQ(*fromCopy, patched);

    // A dump never says what would compile to other bytes.
    const auto dumped = DescriptionToSource(*read, [](const PictureToSave&) -> Result<std::string> {
      return std::string("picture.bmp");
    });
    ASSERT_FALSE(dumped);
    EXPECT_EQ(dumped.error().ToString(), p.dumpError);

    // The same characters, as a source would give them: the standard form.
    Text& text = p.at(*read);
    text = Text(std::u16string(text));
    auto standard = WriteDescription(*read);
    ASSERT_TRUE(standard) << standard.error().ToString();
    auto expected = ReadDescription(*standard);
    ASSERT_TRUE(expected) << expected.error().ToString();
    EXPECT_EQ(std::u16string(p.at(*expected)), p.text);
    EXPECT_TRUE(p.at(*expected).ReadFrom().empty());
    EXPECT_NE(*standard, patched);
  }
}

}  // namespace
}  // namespace lukora::description
