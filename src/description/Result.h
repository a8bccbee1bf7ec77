#pragma once
// A value or an error that says where and why.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace lukora::description {

// What went wrong, and where: a byte offset (in the description, or within
// the piece of data an operation was given), a place (a JSON path in a
// source, or a record as messages name it), either, both or neither.
struct Error {
  std::string message;                          // what was expected, and what was found
  std::optional<size_t> offset = std::nullopt;  // a byte offset, when the fault has one
  std::string place = {};                       // a JSON path or a record; empty when none
  // "<place>: at offset 0x1A2: <message>", each part that is there.
  std::string ToString() const;
};

template <typename T>
class Result {
public:
  Result(T value) : v_(std::move(value)) {}       // NOLINT(google-explicit-constructor)
  Result(Error error) : v_(std::move(error)) {}   // NOLINT(google-explicit-constructor)
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

private:
  std::variant<T, Error> v_;
};

// The outcome of an operation that gives no value: done, or an error.
template <>
class Result<void> {
public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

private:
  std::optional<Error> error_;
};

}  // namespace lukora::description
