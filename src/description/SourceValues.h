#pragma once
// One property value in the readable source (docs/form-source.md), by its
// encoding, both ways. The external controls' data is not among them: it
// needs its record's position and goes through ExternalSource.h.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "description/ClassTables.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// A picture's bytes to the text the source gives for it, and back. The
// bytes given back must live as long as the tree.
using PictureToText = std::function<Result<std::string>(Bytes data, const std::string& jsonPath)>;
using PictureFromText =
    std::function<Result<Bytes>(const std::string& text, const std::string& jsonPath)>;

// An error at a JSON path of the source ("(source)" for the whole), with no
// byte offset.
Error SourceError(const std::string& jsonPath, std::string message);

Result<nlohmann::ordered_json> ValueToJson(Encoding encoding, const Value& value,
                                           const std::string& jsonPath,
                                           const PictureToText& picture);
Result<Value> ValueFromJson(Encoding encoding, const nlohmann::ordered_json& json,
                            const std::string& jsonPath, const PictureFromText& picture);

// A text of the source, checked to be UTF-8.
Result<Text> TextFromJson(const nlohmann::ordered_json& json, const std::string& jsonPath);
// Whether a text of the source can be stored in code page 932 within
// maxBytes; if not, an error whose message is the words after "expected "
// ("a text that code page 932 can hold, found character 1 (U+1F600), which
// it cannot"), for the caller to place.
Result<void> CheckCp932Text(const Text& text, size_t maxBytes);
Result<nlohmann::ordered_json> TextToJson(const Text& text, const std::string& jsonPath);

}  // namespace lukora::description
