#pragma once
// A value or an error that says where and why.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace lukora::description {

struct Error {
  std::string message;  // what was expected, and what was found
  size_t offset = 0;    // byte offset in the description (or 0 for source errors)
  std::string ToString() const;  // "at offset 0x1A2: expected ..."
};

// A fault inside one piece of data (a picture, a text), before it is placed
// in the description.
struct DataFault {
  size_t offset = 0;  // within the data
  std::string message;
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

}  // namespace lukora::description
