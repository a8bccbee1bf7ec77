#pragma once
// The readable source of a window (docs/form-source.md): a description tree
// as JSON text, and back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// A picture met while writing a source.
struct PictureToSave {
  const Record& record;       // the record that holds it
  std::string_view property;  // "Picture", "Icon"
  std::string_view jsonPath;  // "form.children[2].properties.Picture"
  Bytes data;                 // a whole BMP or ICO file
};
// Stores the picture and returns the text that the source gives for it,
// a path relative to the source. An error's message is put after the
// picture's JSON path.
using PictureSaver = std::function<Result<std::string>(const PictureToSave&)>;
// The bytes of the picture that the source names by `reference`.
using PictureLoader = std::function<Result<std::vector<uint8_t>>(const std::string& reference)>;

// The source of a description: pretty JSON in UTF-8, ending in a newline.
// Fails for what the source cannot say (a text with an unpaired surrogate,
// external data of an unknown ProgID); errors name the JSON path.
Result<nlohmann::ordered_json> DescriptionToJson(const Description& description,
                                                 const PictureSaver& savePicture);
Result<std::string> DescriptionToSource(const Description& description,
                                        const PictureSaver& savePicture);

// The tree of a source. Pictures are loaded into Description::storage, and
// so is the external controls' data. Control-array members get their Index
// property from "index". Properties come out in ascending id order, and
// the window's rules hold (FindRuleBreak). Every error has its JSON path as
// its place and no offset: "form.children[2].properties.Position: expected
// an array of four whole numbers ...".
Result<Description> JsonToDescription(const nlohmann::ordered_json& source,
                                      const PictureLoader& loadPicture);
Result<Description> SourceToDescription(std::string_view text, const PictureLoader& loadPicture);

}  // namespace lukora::description
