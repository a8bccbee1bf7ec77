#pragma once
// The own data of the three external controls of the main window, decoded:
// the tab control (TabDlg.SSTab), the status bar (MSComctlLib.StatusBar) and
// the title label (xLabelLib.xLabel). These are the bytes of an
// ExternalDataBlock after its byte count. Reading checks every fixed stretch
// exactly; writing reproduces them byte for byte.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "description/FontBlock.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// A control's size in HIMETRIC (1/100 mm), as the external controls keep it.
struct Extent {
  uint32_t width = 0, height = 0;
  friend bool operator==(const Extent&, const Extent&) = default;
};

// twips * 2540 / 1440 to the nearest whole number, halves rounded up
// (4500 -> 7938). Negative twips give 0.
uint32_t TwipsToHimetric(int32_t twips);
Extent ExtentFromTwips(int32_t width, int32_t height);

// TabDlg.SSTab
struct TabControlData {
  Extent extent;
  // Stored as they stand; the ones with a known meaning have accessors.
  // The main window's: 0, 0, 4, 4, 520, 0, 0xFFFFFFFF, 0x0001FFFF, 0, 0x8000000F, 0.
  std::array<uint32_t, 11> settings{};
  uint32_t TabCount() const { return settings[2]; }  // equals tabs.size()
  uint32_t TabsPerRow() const { return settings[3]; }
  uint32_t TabHeight() const { return settings[4]; }
  Colour BackColor() const { return Colour{settings[9]}; }

  Font font;  // the captions' font
  struct Tab {
    Text caption;
    std::vector<Text> controls;  // names of the controls on the tab, "fraRootTab(0)"
    bool current = false;        // the tab whose controls stand in place
    friend bool operator==(const Tab&, const Tab&) = default;
  };
  std::vector<Tab> tabs;
  friend bool operator==(const TabControlData&, const TabControlData&) = default;
};

// MSComctlLib.StatusBar
struct StatusBarData {
  Extent extent;
  struct Panel {
    uint32_t flags = 0;
    uint32_t width = 0, minWidth = 0;  // HIMETRIC
    std::optional<Text> key;   // text mask bit 0
    std::optional<Text> text;  // text mask bit 1: the text the panel shows
    enum : uint8_t { kText = 0, kTime = 5, kDate = 6 };
    enum : uint8_t { kSpring = 1, kContents = 2 };
    uint8_t Kind() const { return static_cast<uint8_t>(flags & 0x7); }           // bits 0-2
    uint8_t Sizing() const { return static_cast<uint8_t>((flags >> 8) & 0x3); }  // bits 8-9
    friend bool operator==(const Panel&, const Panel&) = default;
  };
  std::vector<Panel> panels;
  Font font;
  friend bool operator==(const StatusBarData&, const StatusBarData&) = default;
};

// xLabelLib.xLabel
struct TitleLabelData {
  Extent extent;
  Colour foreColor;  // stored first: the text colour
  Colour backColor;  // stored second: the background
  Font font;
  Text caption;  // code page 932 in the bytes, at most 255 bytes there
  friend bool operator==(const TitleLabelData&, const TitleLabelData&) = default;
};

// baseOffset: where data[0] stands in the whole description, so that errors
// name description offsets.
Result<TabControlData> ReadTabControl(Bytes data, size_t baseOffset = 0);
Result<StatusBarData> ReadStatusBar(Bytes data, size_t baseOffset = 0);
Result<TitleLabelData> ReadTitleLabel(Bytes data, size_t baseOffset = 0);

// Errors name the offset in the data being written and what cannot be
// stored (a text too long for its count, one with no code page 932 form, a
// tab count setting that differs from the number of tabs).
Result<std::vector<uint8_t>> WriteTabControl(const TabControlData& data);
Result<std::vector<uint8_t>> WriteStatusBar(const StatusBarData& data);
Result<std::vector<uint8_t>> WriteTitleLabel(const TitleLabelData& data);

}  // namespace lukora::description
