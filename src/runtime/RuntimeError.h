#pragma once
// Run-time errors: one type with a number and a text. The numbers and texts
// are listed once, in RuntimeError.cpp, and stay stable.
#include <exception>
#include <string>

namespace lukora {

enum class ErrorKind : int {
  InvalidArgument = 5,     // an argument outside what a function accepts
  Overflow = 6,            // a whole number outside its type's range
  IndexOutOfBounds = 9,    // an array or collection index outside its bounds
  FloatInvalid = 11,       // floating point: invalid operation
  FloatDivisionByZero = 12,
  FloatOverflow = 13,
  MemberCallFailed = 91,   // a call on a window, control or object failed
  FileError = 75,          // a file or path could not be used
};

class RuntimeError : public std::exception {
public:
  // detail, when given, says where and why; it follows the standard text.
  explicit RuntimeError(ErrorKind kind, std::string detail = {});

  ErrorKind Kind() const noexcept { return kind_; }
  int Number() const noexcept { return static_cast<int>(kind_); }
  // The standard text of the error's kind, in UTF-8.
  const std::string& Text() const noexcept { return text_; }
  // Text and detail together.
  const char* what() const noexcept override { return message_.c_str(); }

private:
  ErrorKind kind_;
  std::string text_;
  std::string message_;
};

// The standard text of a kind (UTF-8), as listed in RuntimeError.cpp.
const char* ErrorText(ErrorKind kind) noexcept;

}  // namespace lukora
