// Fonts and lists that stand again in later records: the reader decodes
// the first and copies it for the others, so each must come back as its own
// value, and a damaged repeat must still be reported where it is damaged.
#include <gtest/gtest.h>

#include "SampleWindow.h"
#include "description/ClassTables.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using C = ClassCode;
using sample::Gothic;
using sample::Member;
using sample::Prop;

Font Mincho() {
  Font f = Gothic(262500, 700);
  f.name = u"ＭＳ 明朝";
  return f;
}

Record Box(uint16_t index, List entries, List itemData, Font font) {
  return Member("cobLike", C::ComboBox, index,
                {Prop(C::ComboBox, "Style", uint8_t{2}),
                 Prop(C::ComboBox, "Position", Position{1800 + 720 * index, 600, 615, 300}),
                 Prop(C::ComboBox, "TabIndex", index), Prop(C::ComboBox, "List", std::move(entries)),
                 Prop(C::ComboBox, "ItemData", std::move(itemData)),
                 Prop(C::ComboBox, "Font", std::move(font))});
}

// Boxes whose lists and fonts repeat, differ only in their last entry or
// byte, or stand as a prefix of another's.
Description Window() {
  const List numbers{u"無", u"1", u"2", u"3"};
  const List zeros{u"0", u"0", u"0", u"0"};
  Font italic = Gothic();
  italic.style = 0x02;
  Font longer = Gothic();
  longer.name += u"ク";
  Description d;
  d.form = sample::Control("frmRepeat", C::Form,
                           {Prop(C::Form, "ClientRect", ClientRect{150, 720, 7440, 3015}),
                            Prop(C::Form, "Font", Gothic())});
  auto& boxes = d.form.children;
  boxes.push_back(Box(0, numbers, zeros, Gothic()));
  boxes.push_back(Box(1, numbers, zeros, Gothic()));
  boxes.push_back(Box(2, List{u"無", u"1", u"2", u"4"}, List{u"0", u"0", u"0"}, Mincho()));
  boxes.push_back(Box(3, List{u"無", u"1", u"2"}, zeros, italic));
  boxes.push_back(Box(4, List{}, List{u"0", u"0", u"0", u"0", u"0"}, longer));
  boxes.push_back(Box(5, numbers, zeros, Mincho()));
  boxes.push_back(Box(6, numbers, List{u"0", u"0", u"0", u"1"}, Gothic()));
  return d;
}

const Record& BoxIn(const Description& d, uint16_t index) {
  const Record* r = sample::Find(d, "cobLike", index);
  EXPECT_NE(r, nullptr) << index;
  return *r;
}

template <typename T>
const T& Get(const Record& r, std::string_view name) {
  return std::get<T>(r.Find(FindProperty(r.classCode, name)->id)->value);
}

TEST(RepeatedValues, EachFontAndListReadsAsItsOwn) {
  const Description window = Window();
  const auto bytes = WriteDescription(window);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  const auto read = ReadDescription(*bytes);
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_EQ(Get<Font>(read->form, "Font"), Gothic());
  for (uint16_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const Record& want = BoxIn(window, i);
    const Record& got = BoxIn(*read, i);
    for (const char* list : {"List", "ItemData"}) EXPECT_EQ(Get<List>(got, list), Get<List>(want, list));
    EXPECT_EQ(Get<Font>(got, "Font"), Get<Font>(want, "Font"));
  }
  auto again = WriteDescription(*read);
  ASSERT_TRUE(again) << again.error().ToString();
  EXPECT_EQ(*again, *bytes);
}

TEST(RepeatedValues, ADamagedRepeatIsReportedWhereItIsDamaged) {
  const auto written = WriteDescription(Window());
  ASSERT_TRUE(written) << written.error().ToString();
  const auto read = ReadDescription(*written);
  ASSERT_TRUE(read) << read.error().ToString();
  // Box 1 repeats box 0. Its font name's first byte becomes one that begins
  // no character; its list's last entry, "3", gets a high byte of its own.
  const Record& box = BoxIn(*read, 1);
  const size_t name = sample::FindInRecord(*written, box, {0x82, 0x6C, 0x82, 0x72, 0x20, 0x82, 0x6F});
  const size_t entry = sample::FindInRecord(*written, box, {0x01, 0x00, '3'}) + 2;

  auto font = *written;
  font[name] = 0x80;
  auto fontFault = ReadDescription(font);
  ASSERT_FALSE(fontFault);
  EXPECT_EQ(fontFault.error().offset, name);
  EXPECT_NE(fontFault.error().message.find("font name: expected a text in code page 932"),
            std::string::npos)
      << fontFault.error().ToString();

  auto list = *written;
  list[entry] = 0x80;
  auto listFault = ReadDescription(list);
  ASSERT_FALSE(listFault);
  EXPECT_EQ(listFault.error().offset, entry);
  EXPECT_NE(listFault.error().message.find("expected a text in code page 932"), std::string::npos)
      << listFault.error().ToString();
}

}  // namespace
}  // namespace lukora::description
