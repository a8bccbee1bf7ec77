#pragma once
// Applying a record's stored properties to a built control. The property's
// name comes from the description's class table, the one place that says
// what an id means; each control class lists the properties it takes by
// those names, with a setter for each. A stored property that the class does
// not list, or a value of the wrong kind, fails the build.
#include <span>
#include <string>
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
struct PropertySetter {
  std::string_view name;  // as in the class table
  void (*apply)(C& control, const description::Property& property);
};

// For properties that mean nothing to the built window (design notes, a
// link topic no one uses, settings whose meaning is open).
template <typename C>
void IgnoreProperty(C&, const description::Property&) {}

std::string PropertyIdText(uint8_t id);

template <typename C>
void ApplyProperties(C& control, const description::Record& record,
                     std::span<const PropertySetter<C>> setters) {
  const std::string className = record.classCode == description::ClassCode::External
                                    ? record.progId
                                    : std::string(description::ClassName(record.classCode).value_or("?"));
  for (const description::Property& property : record.properties) {
    const description::PropertySpec* spec = description::FindProperty(record.classCode, property.id);
    if (!spec)
      throw BuildProblem("property id " + PropertyIdText(property.id) + " is not a property of class " +
                         className);
    const PropertySetter<C>* setter = nullptr;
    for (const auto& s : setters)
      if (s.name == spec->name) setter = &s;
    if (!setter)
      throw BuildProblem("a " + className + " cannot take the property " + std::string(spec->name));
    try {
      setter->apply(control, property);
    } catch (const BuildProblem& problem) {
      throw BuildProblem("property " + std::string(spec->name) + ": " + problem.what());
    }
  }
}

}  // namespace lukora::qt
