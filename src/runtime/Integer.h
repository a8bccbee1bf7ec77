#pragma once
// Checked whole numbers. Integer is signed 16-bit and Long signed 32-bit;
// every operation and conversion whose result leaves the type's range
// raises the Overflow error.
//
// Only whole numbers convert implicitly (a double goes through ToInt16, so
// that its rounding is explicit), and bool does not convert at all. An
// operation on an Integer and a Long is done, and its result given, as Long.
// A comparison with a plain whole number compares the values as they are, so
// comparing an Integer with 40000 is false rather than an overflow.
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "runtime/RuntimeError.h"

namespace lukora {

template <typename T>
concept WholeNumber = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool>;

// Raises Overflow for a value that does not fit into bits-wide signed numbers.
[[noreturn]] void RaiseOutOfRange(int64_t value, int bits);
[[noreturn]] void RaiseOutOfRange(uint64_t value, int bits);

namespace detail {
// a <=> b for any two whole numbers, without conversion surprises.
template <WholeNumber A, WholeNumber B>
constexpr std::strong_ordering CompareWhole(A a, B b) {
  if constexpr (std::is_signed_v<A> == std::is_signed_v<B>) {
    using C = std::conditional_t<std::is_signed_v<A>, int64_t, uint64_t>;
    return static_cast<C>(a) <=> static_cast<C>(b);
  } else if constexpr (std::is_signed_v<A>) {
    if (a < 0) return std::strong_ordering::less;
    return static_cast<uint64_t>(a) <=> static_cast<uint64_t>(b);
  } else {
    if (b < 0) return std::strong_ordering::greater;
    return static_cast<uint64_t>(a) <=> static_cast<uint64_t>(b);
  }
}
}  // namespace detail

template <typename Rep>
class Checked {
public:
  using rep = Rep;
  static constexpr int64_t kMin = std::numeric_limits<Rep>::min();
  static constexpr int64_t kMax = std::numeric_limits<Rep>::max();

  constexpr Checked() = default;
  // Implicit from a literal or another whole number, checked.
  template <WholeNumber T>
  constexpr Checked(T v) : v_(Narrow(v)) {}  // NOLINT(google-explicit-constructor)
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
  constexpr Checked& operator*=(Checked b) { return *this = *this * b; }
  constexpr Checked& operator++() { return *this += 1; }
  constexpr Checked& operator--() { return *this -= 1; }
  constexpr Checked operator++(int) { Checked old = *this; ++*this; return old; }
  constexpr Checked operator--(int) { Checked old = *this; --*this; return old; }

  friend constexpr auto operator<=>(Checked a, Checked b) = default;
  friend constexpr bool operator==(Checked a, Checked b) = default;

  template <WholeNumber T>
  friend constexpr std::strong_ordering operator<=>(Checked a, T b) {
    return detail::CompareWhole(a.v_, b);
  }
  template <WholeNumber T>
  friend constexpr bool operator==(Checked a, T b) {
    return detail::CompareWhole(a.v_, b) == 0;
  }

private:
  template <WholeNumber T>
  static constexpr Rep Narrow(T v) {
    if (detail::CompareWhole(v, kMin) < 0 || detail::CompareWhole(v, kMax) > 0) {
      if constexpr (std::is_signed_v<T>)
        RaiseOutOfRange(static_cast<int64_t>(v), std::numeric_limits<Rep>::digits + 1);
      else
        RaiseOutOfRange(static_cast<uint64_t>(v), std::numeric_limits<Rep>::digits + 1);
    }
    return static_cast<Rep>(v);
  }
  Rep v_ = 0;
};

using Integer = Checked<int16_t>;
using Long = Checked<int32_t>;

// Mixed Integer and Long: done in the wider type.
template <typename A, typename B>
using WiderChecked = Checked<std::conditional_t<(sizeof(A) >= sizeof(B)), A, B>>;

template <typename A, typename B>
  requires(!std::same_as<A, B>)
constexpr WiderChecked<A, B> operator+(Checked<A> a, Checked<B> b) {
  return WiderChecked<A, B>(a) + WiderChecked<A, B>(b);
}
template <typename A, typename B>
  requires(!std::same_as<A, B>)
constexpr WiderChecked<A, B> operator-(Checked<A> a, Checked<B> b) {
  return WiderChecked<A, B>(a) - WiderChecked<A, B>(b);
}
template <typename A, typename B>
  requires(!std::same_as<A, B>)
constexpr WiderChecked<A, B> operator*(Checked<A> a, Checked<B> b) {
  return WiderChecked<A, B>(a) * WiderChecked<A, B>(b);
}
template <typename A, typename B>
  requires(!std::same_as<A, B>)
constexpr std::strong_ordering operator<=>(Checked<A> a, Checked<B> b) {
  return detail::CompareWhole(a.Value(), b.Value());
}
template <typename A, typename B>
  requires(!std::same_as<A, B>)
constexpr bool operator==(Checked<A> a, Checked<B> b) {
  return a.Value() == b.Value();
}

}  // namespace lukora
