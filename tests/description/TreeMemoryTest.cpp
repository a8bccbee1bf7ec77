// A tree read from bytes is kept on its Description's arena. Whatever is
// taken out of it, by copy or by move, must stand on the heap and live on
// after the Description goes; within the tree, repeated lists share their
// entries. (Under the sanitizers a value left pointing into a freed arena
// also fails on reading.)
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "SampleWindow.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using sample::ValueOf;

std::vector<uint8_t> SampleBytes() {
  auto written = WriteDescription(sample::Window());
  EXPECT_TRUE(written) << written.error().ToString();
  return written ? *written : std::vector<uint8_t>{};
}

Description Read(const std::vector<uint8_t>& bytes) {
  auto read = ReadDescription(bytes);
  EXPECT_TRUE(read) << read.error().ToString();
  return read ? std::move(*read) : Description();
}

// Where a value's texts and lists stand, as "heap" or what stands elsewhere.
std::string Memory(const Text& text) {
  return text.get_allocator().OnHeap() ? "heap" : "text on an arena";
}
std::string Memory(const Value& value) {
  if (const auto* text = std::get_if<Text>(&value)) return Memory(*text);
  if (const auto* font = std::get_if<Font>(&value)) return Memory(font->name);
  if (const auto* list = std::get_if<List>(&value)) {
    if (!list->entries().get_allocator().OnHeap()) return "list on an arena";
    for (const Text& entry : list->entries())
      if (Memory(entry) != "heap") return "list entry on an arena";
  }
  return "heap";
}
std::string Memory(const Record& record) {
  if (!record.get_allocator().OnHeap() || !record.children.get_allocator().OnHeap())
    return "record " + record.name + " on an arena";
  for (const Property& p : record.properties)
    if (std::string m = Memory(p.value); m != "heap") return record.name + ": " + m;
  for (const Record& child : record.children)
    if (std::string m = Memory(child); m != "heap") return m;
  return "heap";
}

// The two values agree, if they hold a text, a font or a list.
void ExpectSameTexts(const Value& want, const Value& got) {
  ASSERT_EQ(want.index(), got.index());
  if (const auto* text = std::get_if<Text>(&want)) {
    EXPECT_EQ(*text, std::get<Text>(got));
  } else if (const auto* font = std::get_if<Font>(&want)) {
    EXPECT_EQ(*font, std::get<Font>(got));
  } else if (const auto* list = std::get_if<List>(&want)) {
    EXPECT_EQ(*list, std::get<List>(got));
  }
}

// The texts, fonts and lists of two records and their children agree.
void ExpectSameTexts(const Record& want, const Record& got) {
  SCOPED_TRACE(want.name);
  EXPECT_EQ(want.name, got.name);
  ASSERT_EQ(want.properties.size(), got.properties.size());
  for (size_t i = 0; i < want.properties.size(); ++i)
    ExpectSameTexts(want.properties[i].value, got.properties[i].value);
  ASSERT_EQ(want.children.size(), got.children.size());
  for (size_t i = 0; i < want.children.size(); ++i)
    ExpectSameTexts(want.children[i], got.children[i]);
}

TEST(TreeMemory, ARecordTakenOutOfATreeOutlivesIt) {
  const auto bytes = SampleBytes();
  const Description expected = Read(bytes);
  struct Case {
    const char* how;
    std::function<Record(Record&)> take;
  };
  const Case cases[] = {
      {"copied", [](Record& r) { return Record(r); }},
      {"moved", [](Record& r) { return Record(std::move(r)); }},
      {"copy-assigned", [](Record& r) { Record out; out = r; return out; }},
      {"move-assigned", [](Record& r) { Record out; out = std::move(r); return out; }},
  };
  for (const Case& c : cases) {
    for (const char* name : {"fraOuter", "cobLoto6Like", "lblCaption"}) {
      SCOPED_TRACE(std::string(c.how) + " " + name);
      std::optional<Record> taken;
      {
        Description tree = Read(bytes);
        taken.emplace(c.take(sample::Get(tree, name)));
      }
      EXPECT_EQ(Memory(*taken), "heap");
      ExpectSameTexts(sample::Get(expected, name), *taken);
    }
  }
}

TEST(TreeMemory, AValueTakenOutOfATreeOutlivesIt) {
  const auto bytes = SampleBytes();
  Description expected = Read(bytes);
  struct Case {
    const char* how;
    std::function<Value(Value&)> take;
  };
  const Case cases[] = {
      {"copied", [](Value& v) { return Value(v); }},
      {"moved", [](Value& v) { return Value(std::move(v)); }},
      {"copy-assigned", [](Value& v) { Value out; out = v; return out; }},
      {"move-assigned", [](Value& v) { Value out; out = std::move(v); return out; }},
      {"moved as its own type", [](Value& v) {
         return std::visit([](auto& x) { return Value(std::move(x)); }, v);
       }},
      {"move-assigned as its own type", [](Value& v) {
         return std::visit(
             [](auto& x) {
               std::decay_t<decltype(x)> out;
               out = std::move(x);
               return Value(std::move(out));
             },
             v);
       }},
  };
  const std::pair<const char*, const char*> values[] = {
      {"lblCaption", "Caption"}, {"cobLoto6Like", "Font"}, {"cobLoto6Like", "List"}};
  for (const Case& c : cases) {
    for (const auto& [record, property] : values) {
      SCOPED_TRACE(std::string(c.how) + " " + record + "." + property);
      std::optional<Value> taken;
      {
        Description tree = Read(bytes);
        EXPECT_NE(Memory(ValueOf(tree, record, property)), "heap") << "read onto the arena";
        taken.emplace(c.take(ValueOf(tree, record, property)));
      }
      EXPECT_EQ(Memory(*taken), "heap");
      EXPECT_EQ(Memory(Value(*taken)), "heap");
      ExpectSameTexts(ValueOf(expected, record, property), *taken);
    }
  }
}

// A Description moved from is left empty on the heap: building a new tree
// in it draws on nothing the other Description frees.
TEST(TreeMemory, ADescriptionMovedFromCanBeBuiltAgain) {
  const auto bytes = SampleBytes();
  for (const bool assign : {false, true}) {
    SCOPED_TRACE(assign ? "move-assigned" : "moved");
    Description from = Read(bytes);
    {
      std::optional<Description> to;
      if (assign) {
        to.emplace(sample::Window());
        *to = std::move(from);
      } else {
        to.emplace(std::move(from));
      }
      EXPECT_EQ(Memory(to->form), "record " + to->form.name + " on an arena");
    }
    EXPECT_TRUE(from.form.children.empty());
    EXPECT_EQ(Memory(from.form), "heap");
    from.form.children.emplace_back().name = "lblAgain";
    from.form.children.back().properties.push_back({0x01, Text(u"a caption of some length")});
    EXPECT_EQ(std::get<Text>(from.form.children.back().properties.back().value),
              u"a caption of some length");
  }
}

}  // namespace
}  // namespace lukora::description
