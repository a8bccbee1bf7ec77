#pragma once
// The runtime's texts (UTF-16) and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace lukora::qt {

// From the runtime's texts and from a description's alike.
inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace lukora::qt
