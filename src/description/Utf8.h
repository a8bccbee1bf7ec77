#pragma once
// UTF-8, as the readable source holds its texts, to and from UTF-16.
#include <optional>
#include <string>
#include <string_view>

#include "description/Model.h"

namespace lukora::description {

// nullopt for an unpaired surrogate, with *badIndex its index.
std::optional<std::string> ToUtf8(const Text& text, size_t* badIndex = nullptr);
// nullopt for bytes that are not UTF-8, with *badOffset where they go wrong.
std::optional<Text> FromUtf8(std::string_view bytes, size_t* badOffset = nullptr);

}  // namespace lukora::description
