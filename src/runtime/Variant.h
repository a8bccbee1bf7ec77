#pragma once
// The value of a late-bound property read: a number, a text or nothing.
#include <variant>

#include "runtime/Numbers.h"
#include "runtime/Text.h"

namespace lukora {

class Variant {
public:
  Variant() = default;
  Variant(double number) : value_(number) {}           // NOLINT(google-explicit-constructor)
  Variant(Text text) : value_(std::move(text)) {}      // NOLINT(google-explicit-constructor)

  // The number; a text is read with ParseNumber, nothing reads as 0.
  double Number() const;

private:
  std::variant<std::monostate, double, Text> value_;
};

inline double Variant::Number() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* t = std::get_if<Text>(&value_)) return ParseNumber(*t);
  return 0;
}

inline Integer ToInt16(const Variant& v) { return ToInt16(v.Number()); }

}  // namespace lukora
