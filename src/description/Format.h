#pragma once
// The fixed bytes and limits of the window description format, shared by
// the reader and the writer.
#include <cstddef>
#include <cstdint>

#include "description/Model.h"

namespace lukora::description::format {

// Header: FF, CC 31 00, flags, three GUIDs, 36 zero bytes.
inline constexpr size_t kHeaderSize = 0x59;
inline constexpr uint8_t kHeaderFirst = 0xFF;
inline constexpr uint8_t kHeaderSignature[3] = {0xCC, 0x31, 0x00};
inline constexpr size_t kHeaderPaddingSize = 36;
inline constexpr size_t kFirstRecord = kHeaderSize + 4;  // after the remaining-size word

// {33AD4F3A-6699-11CF-B70C-00AA0060D393}, as stored.
inline constexpr Guid kFormClassGuid{{0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C,
                                      0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93}};

// Structure tokens. The control tree and the menu section give 0x02 and
// 0x03 opposite meanings.
inline constexpr uint8_t kTokenChildren = 0x01;
inline constexpr uint8_t kTokenListEnd = 0x02;
inline constexpr uint8_t kTokenSibling = 0x03;
inline constexpr uint8_t kTokenMenuNext = 0x02;
inline constexpr uint8_t kTokenMenuListEnd = 0x03;
inline constexpr uint8_t kTokenEnd = 0x04;
inline constexpr uint8_t kTokenMenus = 0x05;

// Records.
inline constexpr uint32_t kArrayMemberBit = 0x80000000u;
inline constexpr uint32_t kRecordSizeMask = 0x7FFFFFFFu;
inline constexpr uint8_t kRecordEnd = 0xFF;
inline constexpr uint8_t kFormControlId = 0;

// Values.
inline constexpr uint8_t kFalse = 0x00;
inline constexpr uint8_t kTrue = 0xFF;
inline constexpr uint16_t kPositionEscape = 0x8000;
inline constexpr int32_t kShortPositionMin = -32767;  // -32768 would read as the escape
inline constexpr int32_t kShortPositionMax = 32767;
inline constexpr uint16_t kListMarker = 3;
inline constexpr uint32_t kNoPicture = 0xFFFFFFFFu;
inline constexpr uint8_t kPictureMarker[4] = {0x6C, 0x74, 0x00, 0x00};  // "lt"
inline constexpr uint32_t kPictureHeaderSize = 8;  // marker and data size
inline constexpr uint8_t kExternalDataMarker[4] = {0x4C, 0x42, 0x09, 0x00};
inline constexpr uint8_t kFontVersion = 1;
inline constexpr uint8_t kFontStyleMask = 0x02 | 0x04 | 0x08;  // italic, underline, strikeout

// How deep controls and menus may nest. The program's windows nest four
// deep; the limit keeps a hostile description from exhausting the stack.
inline constexpr int kMaxDepth = 64;

}  // namespace lukora::description::format
