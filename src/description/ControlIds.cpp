#include "description/ControlIds.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "description/ClassTables.h"
#include "description/Rules.h"

namespace lukora::description {
namespace {

size_t CountRecords(const Records& records) {
  size_t n = records.size();
  for (const Record& r : records) n += CountRecords(r.children);
  return n;
}

void AppendInOrder(const Records& records, std::vector<const Record*>& out) {
  for (const Record& r : records) {
    out.push_back(&r);
    AppendInOrder(r.children, out);
  }
}

// Eight bytes at a time. Setting bit 0x20 of every byte folds each capital
// onto its small letter (and a few other bytes onto each other, which only
// makes the hash coarser): names that differ only in case hash alike.
uint64_t HashIgnoringCase(std::string_view s) {
  constexpr uint64_t kFold = 0x2020202020202020ull, kMultiplier = 0x9E3779B97F4A7C15ull;
  const auto mix = [&](uint64_t h, size_t at) {
    uint64_t word;
    std::memcpy(&word, s.data() + at, 8);
    return (h ^ (word | kFold)) * kMultiplier;
  };
  uint64_t h = s.size();
  if (s.size() >= 8) {
    for (size_t i = 0; i + 8 < s.size(); i += 8) h = mix(h, i);
    h = mix(h, s.size() - 8);  // the last eight, which may overlap the ones before
  } else {
    uint64_t word = 0;
    for (char c : s) word = (word << 8) | static_cast<unsigned char>(c | 0x20);
    h = (h ^ word) * kMultiplier;
  }
  return h ^ (h >> 32);
}

// The order in which the numbering visits the classes.
int Category(ClassCode cls) {
  if (cls == ClassCode::Menu) return 1;
  if (cls == ClassCode::External) return 2;
  return 0;
}

constexpr size_t kMaxIds = 255;

// The fields of a record's header that a fault can point to, by their
// offset from the record's start.
enum class Field { Record, ArrayIndex, Name };
size_t FieldOffset(const Record& r, Field field) {
  switch (field) {
    case Field::Record: return 0;
    case Field::ArrayIndex: return 5;  // after the size word and the control id
    case Field::Name: return r.isArrayMember ? 7 : 5;
  }
  return 0;
}

Error Fault(const Record& r, Field field, std::string message) {
  return Error{.message = std::move(message),
               .offset = r.offset + FieldOffset(r, field),
               .place = RecordLabel(r)};
}

}  // namespace

std::vector<const Record*> RecordsInOrder(const Description& description) {
  std::vector<const Record*> out;
  out.reserve(CountRecords(description.form.children) + CountRecords(description.menus));
  AppendInOrder(description.form.children, out);
  AppendInOrder(description.menus, out);
  return out;
}

Result<void> NumberControls(const std::vector<const Record*>& records, std::vector<uint8_t>& ids) {
  // Each name is one group: a control, or a control array. An open-address
  // table from name to group keeps this cheap for a whole window. Records
  // and groups are counted in uint32_t, far more than a window holds.
  struct Group {
    uint32_t first = 0, last = 0;  // its first and latest record
    uint8_t id = 0;
  };
  struct Member {
    uint32_t group = 0;
    uint32_t previous = 0;  // the group's member before this one; itself for the first
  };
  constexpr uint32_t kEmpty = UINT32_MAX;
  size_t capacity = 16;
  while (capacity < 2 * records.size()) capacity *= 2;
  std::vector<uint32_t> table(capacity, kEmpty);  // group numbers
  std::vector<Group> groups;
  groups.reserve(records.size());
  std::vector<Member> members(records.size());

  for (uint32_t i = 0; i < records.size(); ++i) {
    const Record& r = *records[i];
    uint32_t found = kEmpty;
    if (i > 0 && records[i - 1]->name == r.name) {
      found = members[i - 1].group;  // the members of an array mostly stand together
    } else {
      size_t slot = HashIgnoringCase(r.name) & (capacity - 1);
      while (table[slot] != kEmpty && !SameName(records[groups[table[slot]].first]->name, r.name))
        slot = (slot + 1) & (capacity - 1);
      if (table[slot] == kEmpty) {
        const auto group = static_cast<uint32_t>(groups.size());
        table[slot] = group;
        members[i] = {group, i};
        groups.push_back({i, i});
        continue;
      }
      found = table[slot];
    }
    Group& group = groups[found];
    members[i] = {found, group.last};
    group.last = i;
    const Record& first = *records[group.first];
    using F = Field;
    if (first.name != r.name)
      return Fault(r, F::Name,
                   "expected a name distinct from " + RecordLabel(first) + ", found " + RecordLabel(r) +
                       ", which differs from it only in case");
    if (!first.isArrayMember || !r.isArrayMember)
      return Fault(r, F::Name,
                   "expected a name of its own, found " + RecordLabel(r) +
                       " again; only the members of one control array share a name");
    if (first.classCode != r.classCode || first.progId != r.progId)
      return Fault(r, F::Name,
                   "expected the members of control array '" + r.name + "' to be of one class, found " +
                       std::string(ClassName(first.classCode).value_or("?")) + " and " +
                       std::string(ClassName(r.classCode).value_or("?")));
    for (uint32_t j = members[i].previous;; j = members[j].previous) {
      if (records[j]->arrayIndex == r.arrayIndex)
        return Fault(r, F::ArrayIndex,
                     "expected each member of control array '" + r.name +
                         "' to have its own index, found index " + std::to_string(r.arrayIndex) + " twice");
      if (j == group.first) break;
    }
  }

  // Groups stand in the order of their first records.
  size_t next = 1;
  for (int category = 0; category < 3; ++category) {
    for (Group& group : groups) {
      const Record& first = *records[group.first];
      if (Category(first.classCode) != category) continue;
      if (next > kMaxIds)
        return Fault(first, Field::Record,
                     "expected at most " + std::to_string(kMaxIds) +
                         " controls, control arrays and menu entries in a window, found more");
      group.id = static_cast<uint8_t>(next++);
    }
  }
  ids.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) ids[i] = groups[members[i].group].id;
  return {};
}

}  // namespace lukora::description
