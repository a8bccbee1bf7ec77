#pragma once
// Why a window cannot be built. Thrown while building; the load that caught
// it adds the window's name and fails with a RuntimeError.
#include <stdexcept>
#include <string>

namespace lukora::qt {

class BuildProblem : public std::runtime_error {
public:
  explicit BuildProblem(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace lukora::qt
