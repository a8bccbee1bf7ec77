/*
 * Builds the picture callbacks that a source uses to reach files next to it, and reads a source
 * file into a tree. Loading joins each reference to one folder. Saving first checks for equal
 * bytes in a list that all copies of one saver share, then names the file after the window, record
 * and property, and writes it only when no file of that name exists. ReadSourceFile loads pictures
 * from the source file's own folder.
 */
#include "description/SourceFiles.h"

#include <algorithm>
#include <memory>

namespace lukora::description {
namespace fs = std::filesystem;

PictureLoader LoadPicturesFrom(fs::path folder) {
  return [folder = std::move(folder)](const std::string& reference) {
    return ReadFileBytes(folder / reference);
  };
}

PictureSaver SavePicturesInto(fs::path folder, std::string prefix, std::string windowName) {
  struct Saved {
    std::vector<uint8_t> bytes;
    std::string reference;
  };
  // Held by shared_ptr so that every copy of the returned std::function sees the same list of
  // pictures already saved.
  auto saved = std::make_shared<std::vector<Saved>>();
  return [=](const PictureToSave& picture) -> Result<std::string> {
    // Equal bytes give back the first reference, so an icon met on the window and on a control
    // becomes one file.
    for (const Saved& s : *saved)
      if (std::ranges::equal(s.bytes, picture.data)) return s.reference;
    std::string name = windowName;
    if (picture.record.classCode != ClassCode::Form) name.append(".").append(picture.record.name);
    if (picture.record.isArrayMember)
      name.append("_").append(std::to_string(picture.record.arrayIndex));
    name.append(".").append(picture.property);
    // Only a leading "BM" makes a .bmp; any other data is named .ico.
    const bool bmp = picture.data.size() >= 2 && picture.data[0] == 'B' && picture.data[1] == 'M';
    name.append(bmp ? ".bmp" : ".ico");
    const fs::path file = folder / name;
    std::error_code ec;
    // An error from exists counts as absent, so a write is tried.
    if (fs::exists(file, ec)) {
      auto existing = ReadFileBytes(file);
      if (!existing) return existing.error();
      if (!std::ranges::equal(*existing, picture.data))
        return Error{.message = file.string() + " exists with other bytes; dump into another folder"};
    } else if (auto written = WriteFileBytes(file, picture.data); !written) {
      return written.error();
    }
    // Forward slashes whatever the platform: prefix "pics" gives "pics/frmMain.Icon.ico".
    std::string reference = prefix.empty() ? name : (fs::path(prefix) / name).generic_string();
    // Remembered only after the file is written or matched, so a failed picture is tried again
    // when met next.
    saved->push_back({std::vector<uint8_t>(picture.data.begin(), picture.data.end()), reference});
    return reference;
  };
}

Result<Description> ReadSourceFile(const fs::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return bytes.error();
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return SourceToDescription(text, LoadPicturesFrom(path.parent_path()));
}

}  // namespace lukora::description
