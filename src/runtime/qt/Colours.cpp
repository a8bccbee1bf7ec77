#include "runtime/qt/Colours.h"

#include <QApplication>
#include <QPalette>
#include <string>

#include "description/Hex.h"
#include "runtime/qt/BuildProblem.h"

namespace lukora::qt {
namespace {

struct SystemColour {
  uint8_t index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The platform's system colours as the palette's roles that play their part.
constexpr SystemColour kSystemColours[] = {
    {0x00, QPalette::Active, QPalette::Midlight},         // scroll bar
    {0x01, QPalette::Active, QPalette::Dark},             // desktop
    {0x02, QPalette::Active, QPalette::Highlight},        // active caption
    {0x03, QPalette::Inactive, QPalette::Mid},            // inactive caption
    {0x04, QPalette::Active, QPalette::Window},           // menu
    {0x05, QPalette::Active, QPalette::Base},             // window background
    {0x06, QPalette::Active, QPalette::Shadow},           // window frame
    {0x07, QPalette::Active, QPalette::WindowText},       // menu text
    {0x08, QPalette::Active, QPalette::Text},             // window text
    {0x09, QPalette::Active, QPalette::HighlightedText},  // caption text
    {0x0A, QPalette::Active, QPalette::Button},           // active border
    {0x0B, QPalette::Active, QPalette::Button},           // inactive border
    {0x0C, QPalette::Active, QPalette::Mid},              // application workspace
    {0x0D, QPalette::Active, QPalette::Highlight},        // highlight
    {0x0E, QPalette::Active, QPalette::HighlightedText},  // highlighted text
    {0x0F, QPalette::Active, QPalette::Button},           // button face
    {0x10, QPalette::Active, QPalette::Dark},             // button shadow
    {0x11, QPalette::Disabled, QPalette::Text},           // grey text
    {0x12, QPalette::Active, QPalette::ButtonText},       // button text
    {0x13, QPalette::Inactive, QPalette::WindowText},     // inactive caption text
    {0x14, QPalette::Active, QPalette::Light},            // button highlight
    {0x15, QPalette::Active, QPalette::Shadow},           // 3D dark shadow
    {0x16, QPalette::Active, QPalette::Midlight},         // 3D light
    {0x17, QPalette::Active, QPalette::ToolTipText},      // tooltip text
    {0x18, QPalette::Active, QPalette::ToolTipBase},      // tooltip background
};

}  // namespace

QColor ToQColor(description::Colour colour) {
  if (!colour.IsSystem()) {
    const uint32_t v = colour.value;
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
  }
  const uint32_t index = colour.value & 0x00FFFFFF;
  for (const SystemColour& s : kSystemColours)
    if (s.index == index) return QApplication::palette().color(s.group, s.role);
  throw BuildProblem("unknown system colour " + description::HexWord(colour.value));
}

}  // namespace lukora::qt
