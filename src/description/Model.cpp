/*
 * Implements the allocator-aware copies and moves of the tree's types, and a Description's
 * ownership of its arena. Lists share their immutable entries when the memory matches and copy
 * them otherwise. Records copy their scalars plainly and pass the target memory to their two
 * containers. A copied Description gets a fresh arena and its own storage, and its picture and
 * external-data views are then re-pointed from the source's buffers to the copy's. Moves swap
 * whole, arena included.
 */
#include "description/Model.h"

namespace lukora::description {
namespace {

// Points a view into one of `from`'s buffers at the same bytes of the
// matching buffer of `to`; views of other bytes stay as they are.
void Rebase(Bytes& view, const std::vector<std::vector<uint8_t>>& from,
            const std::vector<std::vector<uint8_t>>& to) {
  // An empty view points at no buffer and needs no new address.
  if (view.empty()) return;
  for (size_t i = 0; i < from.size(); ++i) {
    const uint8_t* begin = from[i].data();
    // The view must lie wholly inside one buffer. For example, a 5-byte view at offset 10 of
    // from[2] becomes to[2].data() + 10. This relies on to[i] having the same contents as from[i].
    if (view.data() >= begin && view.data() + view.size() <= begin + from[i].size()) {
      view = Bytes(to[i].data() + (view.data() - begin), view.size());
      return;
    }
  }
}

void RebaseRecord(Record& record, const std::vector<std::vector<uint8_t>>& from,
                  const std::vector<std::vector<uint8_t>>& to) {
  for (Property& p : record.properties) {
    // Only picture and external-data views are re-pointed here, and the recursion reaches controls
    // at every depth.
    if (auto* picture = std::get_if<Picture>(&p.value)) Rebase(picture->data, from, to);
    if (auto* data = std::get_if<ExternalData>(&p.value)) Rebase(data->data, from, to);
  }
  for (Record& child : record.children) RebaseRecord(child, from, to);
}

}  // namespace

List::List(Entries entries) {
  // An empty list keeps a null pointer, and entries() then returns the shared static empty vector.
  if (entries.empty()) return;
  // The control block goes on the same memory as the entries it owns.
  const TreeAllocator<Entries> memory(entries.get_allocator());
  entries_ = std::allocate_shared<const Entries>(memory, std::move(entries));
}

List::List(const List& other, const allocator_type& memory) {
  if (!other.entries_) return;
  // Entries never change, so equal memory can share the pointer; otherwise the entries are copied
  // onto `memory`.
  if (other.entries_->get_allocator() == memory) entries_ = other.entries_;
  else entries_ = List(Entries(*other.entries_, memory)).entries_;
}

List::List(List&& other, const allocator_type& memory) {
  if (!other.entries_) return;
  if (other.entries_->get_allocator() == memory) entries_ = std::move(other.entries_);
  else entries_ = List(Entries(*other.entries_, memory)).entries_;
}

// The name and ProgID are std::string and stay on the heap; only properties and children take
// `memory`.
Record::Record(const Record& other, const allocator_type& memory)
    : isArrayMember(other.isArrayMember),
      controlId(other.controlId),
      arrayIndex(other.arrayIndex),
      name(other.name),
      classCode(other.classCode),
      progId(other.progId),
      properties(other.properties, memory),
      children(other.children, memory),
      offset(other.offset) {}

Record::Record(Record&& other, const allocator_type& memory)
    : isArrayMember(other.isArrayMember),
      controlId(other.controlId),
      arrayIndex(other.arrayIndex),
      name(std::move(other.name)),
      classCode(other.classCode),
      progId(std::move(other.progId)),
      properties(std::move(other.properties), memory),
      children(std::move(other.children), memory),
      offset(other.offset) {}

void Record::Swap(Record& other) noexcept {
  using std::swap;
  swap(isArrayMember, other.isArrayMember);
  swap(controlId, other.controlId);
  swap(arrayIndex, other.arrayIndex);
  swap(name, other.name);
  swap(classCode, other.classCode);
  swap(progId, other.progId);
  properties.swap(other.properties);
  children.swap(other.children);
  swap(offset, other.offset);
}

// arena_ is declared first, so it exists before form and menus are built on it.
Description::Description()
    : arena_(std::make_unique<TreeArena>(kFirstArenaBlock)),
      form(Record::allocator_type(arena_.get())),
      menus(Record::allocator_type(arena_.get())) {}

Description::Description(const Description& other) : Description() {
  header = other.header;
  // The record keeps the allocator this object gave it, so the source tree is copied into this
  // arena.
  form = other.form;
  menus = other.menus;
  storage = other.storage;
  if (storage.empty()) return;  // a tree read from bytes: its views point into them
  RebaseRecord(form, other.storage, storage);
  for (Record& menu : menus) RebaseRecord(menu, other.storage, storage);
}

// No arena is made here: arena_ starts null and form starts as an empty heap record, and the swap
// hands both to `other`.
Description::Description(Description&& other) noexcept { Swap(other); }

Description& Description::operator=(Description&& other) noexcept {
  if (this != &other) {
    Description old(std::move(*this));  // goes at the end, with its arena
    Swap(other);
  }
  return *this;
}

void Description::Swap(Description& other) noexcept {
  using std::swap;
  swap(arena_, other.arena_);
  swap(header, other.header);
  // Record::Swap trades the containers themselves, so nothing is copied between memories.
  form.Swap(other.form);
  menus.swap(other.menus);
  storage.swap(other.storage);
}

}  // namespace lukora::description
