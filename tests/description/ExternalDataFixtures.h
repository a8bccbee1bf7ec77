/*
 * Builds the main window's external control data as structs: a tab control of four tabs, a status
 * bar of three panels and a title label, each with its font. The tests compare written, read and
 * compiled blocks against these values.
 */
#pragma once
// The main window's external controls' data, as structs.
#include "description/ExternalData.h"

namespace lukora::description::fixtures {

inline Font Gothic9() {
  Font f;
  f.name = u"ＭＳ Ｐゴシック";
  return f;
}

inline Font BoldItalicMincho(uint32_t size) {
  Font f;
  f.name = u"ＭＳ Ｐ明朝";
  f.style = 0x02;
  f.weight = 700;
  f.size = size;
  return f;
}

inline TabControlData MainTabControl() {
  TabControlData d;
  d.extent = ExtentFromTwips(7395, 2715);
  // Eleven settings. The writer refuses them unless settings[2] equals the number of tabs, here
  // four.
  d.settings = {0, 0, 4, 4, 520, 0, 0xFFFFFFFF, 0x0001FFFF, 0, 0x8000000F, 0};
  d.font = Gothic9();
  d.tabs = {{u"ロトシックス", {u"fraRootTab(0)"}, true},
            {u"ミニロト", {u"fraRootTab(1)"}, false},
            {u"ナンバーズ フォー", {u"fraRootTab(2)"}, false},
            {u"ナンバーズ スリー", {u"fraRootTab(3)"}, false}};
  return d;
}

inline StatusBarData MainStatusBar() {
  StatusBarData d;
  d.extent = ExtentFromTwips(7440, 270);
  // Widths are in HIMETRIC: 7938 is 4500 twips rounded and 2540 is 1440 twips. The fields run
  // flags, width, minimum width, key, text.
  d.panels = {{0x000005A0, 7938, 2540, u"ｽﾃｰﾀｽ", u"ｽﾃｰﾀｽ"},
              {0xFFFFFEA6, 2540, 2540, std::nullopt, u"2006/05/08"},
              {0xFFFFFEA5, 2540, 2540, std::nullopt, u"9:01"}};
  d.font = Gothic9();
  return d;
}

inline TitleLabelData MainTitleLabel(Text caption, uint32_t size, int32_t width,
                                     int32_t height) {
  // The extent comes from twips, followed by the fore and back colours, the bold italic font and
  // the caption.
  return {ExtentFromTwips(width, height), Colour{0x80000008}, Colour{0x0080FFFF},
          BoldItalicMincho(size), std::move(caption)};
}

}  // namespace lukora::description::fixtures
