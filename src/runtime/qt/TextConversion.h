#pragma once
// The runtime's texts (UTF-16) and Qt's strings.
#include <QString>
#include <string>

namespace lukora::qt {

inline QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }
inline std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace lukora::qt
