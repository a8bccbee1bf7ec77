/*
 * Declares one factory function per control class the runtime builds; each takes the window, the
 * stored record and the container widget, and returns the built control as a unique_ptr the caller
 * owns. All of them share the ControlFactory signature.
 */
#pragma once
// The control classes the runtime builds, one file each; the factory table
// (Factory.cpp) maps class codes and ProgIDs to these.
#include <memory>

#include "description/Model.h"

// Declared, not included, so this header pulls in no Qt headers.
class QWidget;

namespace lukora::qt {

class BuiltControl;
class BuiltWindow;

using ControlFactory = std::unique_ptr<BuiltControl> (*)(BuiltWindow& window, const description::Record& record,
                                                          QWidget* container);

// Each declaration matches ControlFactory exactly, so its address can be stored as one.
std::unique_ptr<BuiltControl> CreateLabel(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateFrame(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateCommandButton(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateComboBox(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateImage(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateLine(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateTabControl(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateStatusBar(BuiltWindow&, const description::Record&, QWidget*);
std::unique_ptr<BuiltControl> CreateTitleLabel(BuiltWindow&, const description::Record&, QWidget*);

}  // namespace lukora::qt
