#pragma once
// Applying a record's stored properties to a built control. Each control
// class lists every property of its class table, by the name the table gives
// it, with a setter for each or kNotTaken. The list is checked against the
// table and laid out in the table's slots when the program is compiled: a
// name the table does not have, a property listed twice or one left out fails
// to compile, and a stored property finds its setter in one step. A stored
// property that the control does not take, or a value of the wrong kind,
// fails the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "description/ClassTables.h"
#include "description/Model.h"
#include "runtime/qt/BuildProblem.h"

namespace lukora::qt {

template <typename V>
const V& ValueAs(const description::Property& property) {
  if (const V* v = std::get_if<V>(&property.value)) return *v;
  throw BuildProblem("holds a value of the wrong kind");
}

template <typename C>
using Setter = void (*)(C& control, const description::Property& property);

// For a property of the class table that this control does not take (the
// external controls share one table): a record that stores it fails the
// build.
inline constexpr std::nullptr_t kNotTaken = nullptr;

template <typename C>
struct PropertySetter {
  std::string_view name;  // as in the class table
  Setter<C> apply;        // or kNotTaken
};

// For properties that mean nothing to the built window (design notes, a
// link topic no one uses, settings whose meaning is open).
template <typename C>
void IgnoreProperty(C&, const description::Property&) {}

// Declared and never defined: a setter list that reaches one of these when
// it is compiled fails to compile, and the error names the cause.
void PropertyListedTwice();
void PropertyLeftOut();

// A control class's setters in its class table's slots, made when the
// program is compiled.
template <typename C>
class PropertySetters {
public:
  template <size_t N>
  consteval PropertySetters(description::ClassCode cls, const PropertySetter<C> (&setters)[N])
      : class_(&description::classes::Find(cls)) {
    std::array<bool, description::kMostProperties> listed{};
    for (const PropertySetter<C>& s : setters) {
      const auto slot = static_cast<size_t>(class_->slotById[description::classes::IdOf(*class_, s.name)]);
      if (listed[slot]) PropertyListedTwice();
      listed[slot] = true;
      bySlot_[slot] = s.apply;
    }
    for (size_t slot = 0; slot < class_->properties.size(); ++slot)
      if (!listed[slot]) PropertyLeftOut();
  }

  const description::ClassInfo& Class() const { return *class_; }
  // The setter of the class table's property in that slot; nullptr if the
  // control does not take it.
  Setter<C> At(size_t slot) const { return bySlot_[slot]; }

private:
  const description::ClassInfo* class_;
  std::array<Setter<C>, description::kMostProperties> bySlot_{};
};

// The build's messages, out of line.
BuildProblem RecordOfOtherClass(const description::Record& record, const description::ClassInfo& cls);
BuildProblem NotAProperty(const description::Record& record, uint8_t id);
BuildProblem NotTaken(const description::Record& record, const description::PropertySpec& spec);
BuildProblem InProperty(const description::PropertySpec& spec, const BuildProblem& problem);

template <typename C>
void ApplyProperties(C& control, const description::Record& record, const PropertySetters<C>& setters) {
  const description::ClassInfo& cls = setters.Class();
  if (record.classCode != cls.code) throw RecordOfOtherClass(record, cls);
  for (const description::Property& property : record.properties) {
    const int slot = cls.slotById[property.id];
    if (slot < 0) throw NotAProperty(record, property.id);
    const description::PropertySpec& spec = cls.properties[static_cast<size_t>(slot)];
    const Setter<C> apply = setters.At(static_cast<size_t>(slot));
    if (!apply) throw NotTaken(record, spec);
    try {
      apply(control, property);
    } catch (const BuildProblem& problem) {
      throw InProperty(spec, problem);
    }
  }
}

}  // namespace lukora::qt
