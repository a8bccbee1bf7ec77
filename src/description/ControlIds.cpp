#include "description/ControlIds.h"

#include <string_view>

#include "description/ClassTables.h"

namespace lukora::description {
namespace {

void AppendInOrder(const std::vector<Record>& records, std::vector<const Record*>& out) {
  for (const Record& r : records) {
    out.push_back(&r);
    AppendInOrder(r.children, out);
  }
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

size_t HashIgnoringCase(std::string_view s) {
  size_t h = 14695981039346656037ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(Lower(c))) * 1099511628211ull;
  return h;
}

// The order in which the numbering visits the classes.
int Category(ClassCode cls) {
  if (cls == ClassCode::Menu) return 1;
  if (cls == ClassCode::External) return 2;
  return 0;
}

constexpr size_t kMaxIds = 255;

}  // namespace

std::vector<const Record*> RecordsInOrder(const Description& description) {
  std::vector<const Record*> out;
  AppendInOrder(description.form.children, out);
  AppendInOrder(description.menus, out);
  return out;
}

std::string RecordLabel(const Record& record) {
  std::string label = "'";
  label.append(record.name).append("'");
  if (record.isArrayMember) label.append("(").append(std::to_string(record.arrayIndex)).append(")");
  return label;
}

std::optional<TreeFault> NumberControls(const std::vector<const Record*>& records,
                                        std::vector<uint8_t>& ids) {
  // Each name is one group: a control, or a control array. An open-address
  // table from name to group keeps this cheap for a whole window.
  size_t capacity = 16;
  while (capacity < 2 * records.size()) capacity *= 2;
  std::vector<int> table(capacity, -1);
  std::vector<size_t> firstOfGroup;       // group -> index of its first record
  std::vector<size_t> lastOfGroup;        // group -> index of its latest record
  std::vector<int> groupOf(records.size());
  std::vector<size_t> previousInGroup(records.size());  // chains an array's members
  firstOfGroup.reserve(records.size());
  lastOfGroup.reserve(records.size());

  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = *records[i];
    size_t slot = HashIgnoringCase(r.name) & (capacity - 1);
    while (table[slot] >= 0 && !SameIgnoringCase(records[firstOfGroup[table[slot]]]->name, r.name))
      slot = (slot + 1) & (capacity - 1);
    if (table[slot] < 0) {
      table[slot] = static_cast<int>(firstOfGroup.size());
      firstOfGroup.push_back(i);
      lastOfGroup.push_back(i);
      groupOf[i] = table[slot];
      previousInGroup[i] = i;
      continue;
    }
    const int group = table[slot];
    groupOf[i] = group;
    previousInGroup[i] = lastOfGroup[group];
    lastOfGroup[group] = i;
    const Record& first = *records[firstOfGroup[group]];
    using F = TreeFault::Field;
    if (first.name != r.name)
      return TreeFault{&r, F::Name,
                       "expected a name distinct from " + RecordLabel(first) + ", found " +
                           RecordLabel(r) + ", which differs from it only in case"};
    if (!first.isArrayMember || !r.isArrayMember)
      return TreeFault{&r, F::Name,
                       "expected a name of its own, found " + RecordLabel(r) +
                           " again; only the members of one control array share a name"};
    if (first.classCode != r.classCode || first.progId != r.progId)
      return TreeFault{&r, F::Name,
                       "expected the members of control array '" + r.name +
                           "' to be of one class, found " +
                           std::string(ClassName(first.classCode).value_or("?")) + " and " +
                           std::string(ClassName(r.classCode).value_or("?"))};
    for (size_t j = previousInGroup[i];; j = previousInGroup[j]) {
      if (records[j]->arrayIndex == r.arrayIndex)
        return TreeFault{&r, F::ArrayIndex,
                         "expected each member of control array '" + r.name +
                             "' to have its own index, found index " +
                             std::to_string(r.arrayIndex) + " twice"};
      if (j == firstOfGroup[group]) break;
    }
  }

  std::vector<uint8_t> groupId(firstOfGroup.size(), 0);
  size_t next = 1;
  for (int category = 0; category < 3; ++category) {
    for (size_t i = 0; i < records.size(); ++i) {
      if (Category(records[i]->classCode) != category || groupId[groupOf[i]] != 0) continue;
      if (next > kMaxIds)
        return TreeFault{records[i], TreeFault::Field::Record,
                         "expected at most " + std::to_string(kMaxIds) +
                             " controls, control arrays and menu entries in a window, found more"};
      groupId[groupOf[i]] = static_cast<uint8_t>(next++);
    }
  }
  ids.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) ids[i] = groupId[groupOf[i]];
  return std::nullopt;
}

}  // namespace lukora::description
