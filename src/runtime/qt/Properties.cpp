/*
 * Builds the text of the build failures that ApplyProperties throws. Each message names the
 * record's class through ClassNameOf, and InProperty prefixes a setter's own failure with the
 * property's name, so the reader learns which property of which class failed.
 */
#include "runtime/qt/Properties.h"

#include <string>

#include "description/Hex.h"

namespace lukora::qt {
namespace {

// An external control is known by its ProgID, the others by their class.
std::string ClassNameOf(const description::Record& record) {
  if (record.classCode == description::ClassCode::External) return record.progId;
  // A class code the table has no name for shows as "?", so making the message cannot itself fail.
  return std::string(description::ClassName(record.classCode).value_or("?"));
}

}  // namespace

BuildProblem RecordOfOtherClass(const description::Record& record, const description::ClassInfo& cls) {
  return BuildProblem("a " + ClassNameOf(record) + " record cannot be built as a " + std::string(cls.name));
}

BuildProblem NotAProperty(const description::Record& record, uint8_t id) {
  return BuildProblem("property id " + description::HexByte(id) + " is not a property of class " +
                      ClassNameOf(record));
}

BuildProblem NotTaken(const description::Record& record, const description::PropertySpec& spec) {
  return BuildProblem("a " + ClassNameOf(record) + " cannot take the property " + std::string(spec.name));
}

BuildProblem InProperty(const description::PropertySpec& spec, const BuildProblem& problem) {
  return BuildProblem("property " + std::string(spec.name) + ": " + problem.what());
}

}  // namespace lukora::qt
