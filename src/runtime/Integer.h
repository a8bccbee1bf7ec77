#pragma once
// Checked whole numbers. Integer is signed 16-bit and Long signed 32-bit;
// every operation and conversion whose result leaves the type's range
// raises the Overflow error.
#include <cstdint>
#include <limits>

#include "runtime/RuntimeError.h"

namespace lukora {

template <typename Rep>
class Checked {
public:
  using rep = Rep;
  static constexpr int64_t kMin = std::numeric_limits<Rep>::min();
  static constexpr int64_t kMax = std::numeric_limits<Rep>::max();

  constexpr Checked() = default;
  // Implicit from a literal or another whole number, checked.
  constexpr Checked(int64_t v) : v_(Narrow(v)) {}  // NOLINT(google-explicit-constructor)
  template <typename Other>
  constexpr Checked(Checked<Other> o) : v_(Narrow(o.Value())) {}  // NOLINT

  constexpr Rep Value() const { return v_; }
  constexpr explicit operator int64_t() const { return v_; }
  constexpr explicit operator double() const { return v_; }

  friend constexpr Checked operator+(Checked a, Checked b) { return Checked(int64_t{a.v_} + b.v_); }
  friend constexpr Checked operator-(Checked a, Checked b) { return Checked(int64_t{a.v_} - b.v_); }
  friend constexpr Checked operator*(Checked a, Checked b) { return Checked(int64_t{a.v_} * b.v_); }
  constexpr Checked operator-() const { return Checked(-int64_t{v_}); }
  constexpr Checked& operator+=(Checked b) { return *this = *this + b; }
  constexpr Checked& operator-=(Checked b) { return *this = *this - b; }
  constexpr Checked& operator++() { return *this += 1; }
  constexpr Checked& operator--() { return *this -= 1; }
  constexpr Checked operator++(int) { Checked old = *this; ++*this; return old; }
  constexpr Checked operator--(int) { Checked old = *this; --*this; return old; }

  friend constexpr auto operator<=>(Checked a, Checked b) = default;
  friend constexpr bool operator==(Checked a, Checked b) = default;

private:
  static constexpr Rep Narrow(int64_t v) {
    if (v < kMin || v > kMax) throw RuntimeError(ErrorKind::Overflow);
    return static_cast<Rep>(v);
  }
  Rep v_ = 0;
};

using Integer = Checked<int16_t>;
using Long = Checked<int32_t>;

}  // namespace lukora
