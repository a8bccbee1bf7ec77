#pragma once
// Sources and their pictures as files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "description/Files.h"
#include "description/Model.h"
#include "description/Result.h"
#include "description/Source.h"

namespace lukora::description {

// Loads pictures by paths relative to a folder (the source file's).
PictureLoader LoadPicturesFrom(std::filesystem::path folder);

// Writes each distinct picture once into `folder`, named after the window,
// the record and the property ("frmMain.Image1.Picture.bmp",
// "frmMain.lblNum_2.Picture.bmp", "frmMain.Icon.ico" for the window's
// own), and gives the source `prefix` joined
// with that name. A file of that name with other bytes is an error, never
// overwritten.
PictureSaver SavePicturesInto(std::filesystem::path folder, std::string prefix,
                              std::string windowName);

// A source file with its pictures, read into a tree.
Result<Description> ReadSourceFile(const std::filesystem::path& path);

}  // namespace lukora::description
