#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it at the end.
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lukora::test {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lukora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file of the given bytes into the folder; returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // Makes a FIFO of that name in the folder; returns its path. One that
  // cannot be made ends the test, saying why.
  std::filesystem::path Fifo(const std::string& name) const {
    const auto fifo = path_ / name;
    if (::mkfifo(fifo.c_str(), 0600) != 0)
      throw std::runtime_error("cannot make the FIFO " + fifo.string() + ": " + std::strerror(errno));
    return fifo;
  }

private:
  std::filesystem::path path_;
};

}  // namespace lukora::test
