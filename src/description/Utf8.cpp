/*
 * Hands the description's texts to the codepage UTF-16 and UTF-8 conversions, and makes a decoded
 * result into a Text.
 */
#include "description/Utf8.h"

#include "platform/Utf8.h"

namespace lukora::description {

std::optional<std::string> ToUtf8(const Text& text, size_t* badIndex) {
  return codepage::Utf16ToUtf8(text, badIndex);
}

std::optional<Text> FromUtf8(std::string_view bytes, size_t* badOffset) {
  auto text = codepage::Utf8ToUtf16(bytes, badOffset);
  if (!text) return std::nullopt;
  return Text(*text);
}

}  // namespace lukora::description
