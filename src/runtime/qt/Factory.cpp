/*
 * Maps a description record to the function that builds its control. A record of the external
 * class is matched by its ProgID against one table, with the description's case-blind name rule;
 * any other record is matched by its class code against the other table. A record that matches
 * neither raises BuildProblem.
 */
#include "runtime/qt/Factory.h"

#include <string>
#include <string_view>

#include "description/ClassTables.h"
#include "description/Hex.h"
#include "runtime/qt/BuildProblem.h"
#include "runtime/qt/Names.h"

namespace lukora::qt {
namespace {

using description::ClassCode;

struct ClassEntry {
  ClassCode code;
  ControlFactory create;
};

constexpr ClassEntry kClasses[] = {
    {ClassCode::Label, &CreateLabel},
    {ClassCode::Frame, &CreateFrame},
    {ClassCode::CommandButton, &CreateCommandButton},
    {ClassCode::ComboBox, &CreateComboBox},
    {ClassCode::Image, &CreateImage},
    {ClassCode::Line, &CreateLine},
};

struct ExternalEntry {
  std::string_view progId;
  ControlFactory create;
};

constexpr ExternalEntry kExternals[] = {
    {"TabDlg.SSTab", &CreateTabControl},
    {"MSComctlLib.StatusBar", &CreateStatusBar},
    {"xLabelLib.xLabel", &CreateTitleLabel},
};

}  // namespace

ControlFactory FindFactory(const description::Record& record) {
  if (record.classCode == ClassCode::External) {
    for (const auto& e : kExternals)
      if (SameName(e.progId, record.progId)) return e.create;
    throw BuildProblem("no control is known by the ProgID \"" + record.progId + "\"");
  }
  for (const auto& c : kClasses)
    if (c.code == record.classCode) return c.create;
  // ClassName yields a name for a class code the description knows but no entry here builds, so
  // the message names that class; a code with no name is shown in hex.
  const auto name = description::ClassName(record.classCode);
  if (name) throw BuildProblem("a " + std::string(*name) + " record cannot stand among the controls");
  throw BuildProblem("unknown class code " + description::HexByte(static_cast<uint8_t>(record.classCode)));
}

}  // namespace lukora::qt
