#pragma once
// A window description as a tree: the header, the window's own record, its
// control tree and its menu tree. Picture bytes and external data are views
// into the bytes the tree was read from (or into Description::storage when the
// tree was built from a source), never copies.
//
// The tree's records, texts and lists are kept in its Description's arena
// (TreeMemory.h); whatever is copied or moved out of the tree goes onto the
// heap.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "description/TreeMemory.h"

namespace lukora::description {

using Bytes = std::span<const uint8_t>;

enum class ClassCode : uint8_t {
  Label = 0x01,
  Frame = 0x03,
  CommandButton = 0x04,
  ComboBox = 0x07,
  Form = 0x0D,
  Menu = 0x13,
  Line = 0x17,
  Image = 0x18,
  External = 0xFF,
};

struct Guid {
  std::array<uint8_t, 16> bytes{};  // as stored
  friend bool operator==(const Guid&, const Guid&) = default;
};

// Texts are kept as UTF-16; the description stores them in code page 932
// (captions, font names) or UTF-16LE (tags).
//
// Some characters have two or three codes in code page 932 (NEC's row 13,
// and the NEC-selected and IBM extensions: 87 90 and 81 E0 are both ≒).
// Encoding a text picks one; a text read from bytes that hold another also
// keeps a view of those bytes, so that writing it gives them back. Texts
// compare by their characters alone.
using TextChars = std::basic_string<char16_t, std::char_traits<char16_t>, TreeAllocator<char16_t>>;

class Text : public TextChars {
public:
  using TextChars::TextChars;
  using TextChars::operator=;
  Text() = default;
  // Copies take the bytes read along; so do moves, which go onto the heap
  // unless the text is on it already (TreeMemory.h).
  Text(const Text& other) : TextChars(other), readFrom_(Clone(other.readFrom_)) {}
  Text(const Text& other, const allocator_type& memory)
      : TextChars(other, memory), readFrom_(Clone(other.readFrom_)) {}
  Text(Text&& other) : Text(std::move(other), allocator_type()) {}
  Text(Text&& other, const allocator_type& memory)
      : TextChars(std::move(other), memory), readFrom_(std::move(other.readFrom_)) {}
  Text& operator=(const Text& other) {
    if (this != &other) {
      TextChars::operator=(other);
      readFrom_ = Clone(other.readFrom_);
    }
    return *this;
  }
  Text& operator=(Text&& other) {
    if (this != &other) {
      TextChars::operator=(std::move(other));
      readFrom_ = std::move(other.readFrom_);
    }
    return *this;
  }

  // The code page 932 bytes the text was read from, when they are not the
  // ones encoding it gives; empty otherwise. A view into the bytes read, as
  // a picture's data is. Writing uses them only while they still decode to
  // the text's characters.
  Bytes ReadFrom() const { return readFrom_ ? *readFrom_ : Bytes{}; }
  void SetReadFrom(Bytes bytes) {
    readFrom_ = bytes.empty() ? nullptr : std::make_unique<Bytes>(bytes);
  }

private:
  static std::unique_ptr<Bytes> Clone(const std::unique_ptr<Bytes>& p) {
    return p ? std::make_unique<Bytes>(*p) : nullptr;
  }
  // Kept aside, since few texts have one: a pointer here rather than a view
  // keeps the tree's values compact, which reading the main window needs.
  std::unique_ptr<Bytes> readFrom_;
};

struct Colour {
  uint32_t value = 0;  // 0x00BBGGRR, or 0x800000nn for system colour nn
  bool IsSystem() const { return (value >> 24) == 0x80; }
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct Position {  // twips
  int32_t left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

struct ClientRect {  // twips
  int32_t left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

struct Font {
  Font() = default;
  // A font whose name draws on `memory`.
  explicit Font(const Text::allocator_type& memory) : name(memory) {}
  uint8_t version = 1;
  uint16_t charset = 128;
  uint8_t style = 0;     // 0x02 italic, 0x04 underline, 0x08 strikeout
  uint16_t weight = 400;
  uint32_t size = 90000;  // 1/10000 point
  Text name;
  bool Italic() const { return style & 0x02; }
  bool Underline() const { return style & 0x04; }
  bool Strikeout() const { return style & 0x08; }
  double Points() const { return size / 10000.0; }
  friend bool operator==(const Font&, const Font&) = default;
};

struct Picture {
  bool present = false;  // false: stored as FF FF FF FF
  Bytes data;            // a whole BMP or ICO file
};

// A list's texts, which never change once the list is made. A window
// repeats its lists (the favourites boxes of a draw hold the same numbers),
// and the repeats in one tree share the entries. A list copied or moved
// without an allocator has its entries on the heap, as the copies of other
// values have (shared with the list it came from when that one's are on the
// heap too: entries never change).
class List {
public:
  using Entries = std::vector<Text, TreeAllocator<Text>>;
  using allocator_type = TreeAllocator<Text>;

  List() = default;
  List(std::initializer_list<Text> entries) : List(Entries(entries)) {}
  // The entries stay on the memory they are on.
  explicit List(Entries entries);
  List(const List& other) : List(other, allocator_type()) {}
  // A list on the memory that `other`'s entries are on shares them; on any
  // other memory it has a copy of them there.
  List(const List& other, const allocator_type& memory);
  List(List&& other) : List(std::move(other), allocator_type()) {}
  List(List&& other, const allocator_type& memory);
  List& operator=(const List& other) { return *this = List(other); }
  List& operator=(List&& other) {
    List taken(std::move(other), allocator_type());
    entries_.swap(taken.entries_);
    return *this;
  }

  const Entries& entries() const { return entries_ ? *entries_ : kNoEntries; }
  friend bool operator==(const List& a, const List& b) { return a.entries() == b.entries(); }

private:
  static inline const Entries kNoEntries;
  std::shared_ptr<const Entries> entries_;
};

struct ExternalData {
  Bytes data;         // the control's own bytes, after the byte count
  size_t offset = 0;  // where data[0] stands in the description read; 0 when made otherwise
};

struct NoValue {
  friend bool operator==(const NoValue&, const NoValue&) = default;
};

// One decoded property value; which alternative a property holds is fixed
// by its class table entry (ClassTables.h).
using Value = std::variant<NoValue, bool, uint8_t, uint16_t, uint32_t, int32_t, Colour, Text,
                           Position, ClientRect, Font, Picture, List, ExternalData>;

struct Property {
  Property() = default;
  Property(uint8_t propertyId, Value propertyValue)
      : id(propertyId), value(std::move(propertyValue)) {}
  // A property whose value is made in place, as Value(type, args...) makes it.
  template <typename T, typename... Args>
  Property(uint8_t propertyId, std::in_place_type_t<T> type, Args&&... args)
      : id(propertyId), value(type, std::forward<Args>(args)...) {}

  uint8_t id = 0;
  Value value;
};

struct Record;
using Properties = std::vector<Property, TreeAllocator<Property>>;
using Records = std::vector<Record, TreeAllocator<Record>>;

struct Record {
  // A record is made on the memory of the container it goes into; made
  // without one, or copied or moved out of one, it draws on the heap.
  using allocator_type = TreeAllocator<Record>;

  // Written out, so that a new record is built member by member rather than
  // first zeroed whole (which `Record()` does to a record without one): a
  // reader makes one per control.
  Record() {}
  explicit Record(const allocator_type& memory) : properties(memory), children(memory) {}
  Record(const Record& other) : Record(other, allocator_type()) {}
  Record(const Record& other, const allocator_type& memory);
  // Growing a container of records moves them, which must not fail; a
  // record moved off a tree's arena copies onto the heap, and running out
  // of memory there ends the program.
  Record(Record&& other) noexcept : Record(std::move(other), allocator_type()) {}
  Record(Record&& other, const allocator_type& memory);
  // An assigned record keeps its memory.
  Record& operator=(const Record&) = default;
  Record& operator=(Record&&) = default;

  // The memory the record's containers draw on.
  allocator_type get_allocator() const { return properties.get_allocator(); }
  // Trades everything with the other record, memory included: containers
  // swap what they hold, where moving a record would copy it.
  void Swap(Record& other) noexcept;

  bool isArrayMember = false;
  uint8_t controlId = 0;
  uint16_t arrayIndex = 0;
  std::string name;
  ClassCode classCode = ClassCode::Form;
  std::string progId;     // external controls only
  Properties properties;  // ascending ids, in stored order
  Records children;       // controls inside, or a menu entry's sub-entries
  size_t offset = 0;      // where the record starts in the bytes read

  const Property* Find(uint8_t id) const {
    for (const auto& p : properties)
      if (p.id == id) return &p;
    return nullptr;
  }
};

struct Header {
  uint8_t flags = 0x08;  // 0x20 main window, 0x08 the others
  Guid window;           // identifies the window; also in the locating table
  Guid interfaceId;      // the window class's interface identifier
  Guid formClass;        // {33AD4F3A-6699-11CF-B70C-00AA0060D393}
};

// The tree is kept on the Description's own arena (TreeMemory.h): a record
// goes there by being made in one of the tree's containers
// (`children.emplace_back()`), and so do the texts and lists made with the
// container's allocator. Whatever is copied or moved out of the tree draws
// on the heap.
class Description {
  // First, so that it goes after the tree that draws on it.
  std::unique_ptr<TreeArena> arena_;

public:
  Description();
  // A copy has an arena and storage of its own, which its views point into.
  Description(const Description& other);
  // Moving takes the tree and its arena along, leaving an empty tree on the
  // heap behind.
  Description(Description&& other) noexcept;
  Description& operator=(const Description& other) { return *this = Description(other); }
  // The tree and arena assigned over go together.
  Description& operator=(Description&& other) noexcept;

  Header header;
  Record form;    // class Form; its children are the window's controls
  Records menus;  // top-level menu entries; sub-entries in children
  // Bytes that the views of a tree built from a source point into.
  std::vector<std::vector<uint8_t>> storage;

private:
  // Takes other's tree, arena and storage, giving it this one's.
  void Swap(Description& other) noexcept;

  // The smaller windows' trees fit in the first block; the main window's
  // takes some 57 KB, in three blocks (each half as large again).
  static constexpr size_t kFirstArenaBlock = 16 * 1024;
};

}  // namespace lukora::description
