#pragma once
// Names a parameterised test's cases by their `name`: each character that a
// test name may not hold becomes '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace lukora::test {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
    std::string name = param.param.name;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};

}  // namespace lukora::test
