#pragma once
// The JSON form of the external controls' data in a window source (see
// docs/form-source.md, "External controls' data"), and of a font.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// The JSON form of an ExternalDataBlock's bytes, for the control of the
// given ProgID standing at the given position. Fails when the bytes hold
// something the JSON form cannot say, so that a dump never loses anything.
// baseOffset: where data[0] stands in the description, so that errors name
// description offsets.
Result<nlohmann::ordered_json> ExternalDataToSource(std::string_view progId, Bytes data,
                                                    const Position& position,
                                                    size_t baseOffset = 0);

// The bytes for a JSON form. jsonPath names the object in the source and
// starts every error message.
Result<std::vector<uint8_t>> ExternalDataFromSource(std::string_view progId,
                                                    const nlohmann::ordered_json& source,
                                                    const Position& position,
                                                    const std::string& jsonPath);

// A font as { "name", "size" (points), "weight", "italic", "underline",
// "strikeout", "charset" }, the defaults left out. Fails for a version other
// than 1 or style bits other than italic, underline and strikeout.
Result<nlohmann::ordered_json> FontToSource(const Font& font);
Result<Font> FontFromSource(const nlohmann::ordered_json& source, const std::string& jsonPath);

}  // namespace lukora::description
