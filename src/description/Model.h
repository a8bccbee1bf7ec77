#pragma once
// A window description as a tree: the header, the window's own record, its
// control tree and its menu tree. Picture bytes and external data are views
// into the bytes the tree was read from (or into Description::storage when the
// tree was built from a source), never copies.
//
// The reader keeps a tree's records, texts and lists in its Description's
// arena, so that reading one takes a handful of allocations rather than one
// for each record, list and long text. Whatever is moved out of such a tree
// still draws on that arena and must not outlive the Description; copy it
// out instead (a copy draws on the heap).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <variant>
#include <vector>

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
class Text : public std::pmr::u16string {
public:
  using Base = std::pmr::u16string;
  using Base::Base;
  using Base::operator=;
  Text() = default;
  Text(const Base& text) : Base(text) {}
  Text(Base&& text) noexcept : Base(std::move(text)) {}
  // Copies and moves, onto any allocator, take the bytes read along.
  Text(const Text& other) : Base(other), readFrom_(Clone(other.readFrom_)) {}
  Text(const Text& other, const allocator_type& alloc)
      : Base(other, alloc), readFrom_(Clone(other.readFrom_)) {}
  Text(Text&&) noexcept = default;
  Text(Text&& other, const allocator_type& alloc)
      : Base(std::move(other), alloc), readFrom_(std::move(other.readFrom_)) {}
  Text& operator=(const Text& other) {
    if (this != &other) {
      Base::operator=(other);
      readFrom_ = Clone(other.readFrom_);
    }
    return *this;
  }
  Text& operator=(Text&&) noexcept = default;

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
// and the reader lets the repeats share the entries (Share()). A copy has
// entries of its own, on the heap, as the copies of other values have.
class List {
public:
  using Entries = std::pmr::vector<Text>;

  List() = default;
  List(std::initializer_list<Text> entries) : List(Entries(entries)) {}
  // The shared entries draw on the memory that `entries` draws on.
  explicit List(Entries entries)
      : entries_(entries.empty() ? nullptr
                                 : std::allocate_shared<const Entries>(
                                       std::pmr::polymorphic_allocator<>(entries.get_allocator().resource()),
                                       std::move(entries))) {}
  List(const List& other) : List(Entries(other.entries())) {}
  List& operator=(const List& other) {
    if (this != &other) *this = List(other);
    return *this;
  }
  List(List&&) noexcept = default;
  List& operator=(List&&) noexcept = default;

  // Another list with the same entries, for a list that stands again in the
  // same tree: it must not outlive them.
  List Share() const {
    List shared;
    shared.entries_ = entries_;
    return shared;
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
  uint8_t id = 0;
  Value value;
};

struct Record {
  // Written out, so that a new record is built member by member rather than
  // first zeroed whole (which `Record()` does to a record without one): a
  // reader makes one per control.
  Record() {}
  // A record whose containers draw on `arena`.
  explicit Record(std::pmr::memory_resource* arena)
      : properties(arena), children(arena) {}
  bool isArrayMember = false;
  uint8_t controlId = 0;
  uint16_t arrayIndex = 0;
  std::string name;
  ClassCode classCode = ClassCode::Form;
  std::string progId;  // external controls only
  std::pmr::vector<Property> properties;  // ascending ids, in stored order
  std::pmr::vector<Record> children;      // controls inside, or a menu entry's sub-entries
  size_t offset = 0;                 // where the record starts in the bytes read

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

struct Description {
  Description() = default;
  // A copy draws on the heap, and has storage of its own that its views
  // point into. Moving takes the arena along.
  Description(const Description& other);
  Description(Description&&) noexcept = default;
  // Assigning replaces the tree and its arena together. A container keeps
  // the memory it was made with, so a tree moved into another's containers
  // piece by piece would still draw on its old arena, which goes with it.
  Description& operator=(const Description& other) { return *this = Description(other); }
  Description& operator=(Description&& other) noexcept {
    if (this != &other) {
      std::destroy_at(this);
      std::construct_at(this, std::move(other));
    }
    return *this;
  }

  // Memory that the reader keeps the tree's records, texts and lists in,
  // given back all at once. First, so that it outlives the tree.
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena =
      std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstArenaBlock);
  Header header;
  Record form{arena.get()};   // class Form; its children are the window's controls
  std::pmr::vector<Record> menus{arena.get()};  // top-level menu entries; sub-entries in children
  // Bytes that the views of a tree built from a source point into.
  std::vector<std::vector<uint8_t>> storage;

private:
  // The smaller windows' trees fit in the first block; the main window's
  // takes some 75 KB, in three blocks (each half as large again).
  static constexpr size_t kFirstArenaBlock = 16 * 1024;
};

}  // namespace lukora::description
