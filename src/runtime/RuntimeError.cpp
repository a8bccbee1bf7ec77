#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

struct ErrorEntry {
  ErrorKind kind;
  const char* text;
};

// The one list of the runtime's errors. Numbers and texts stay as they are:
// messages and tests rely on them.
constexpr ErrorEntry kErrors[] = {
    {ErrorKind::InvalidArgument, "Invalid procedure call or argument"},
    {ErrorKind::Overflow, "Overflow"},
    {ErrorKind::IndexOutOfBounds, "Subscript out of range"},
    {ErrorKind::FloatInvalid, "Invalid floating-point operation"},
    {ErrorKind::FloatDivisionByZero, "Floating-point division by zero"},
    {ErrorKind::FloatOverflow, "Floating-point overflow"},
    {ErrorKind::FileError, "Path/File access error"},
    {ErrorKind::MemberCallFailed, "Method or property call failed"},
};

std::string Compose(ErrorKind kind, const std::string& detail) {
  std::string message = ErrorText(kind);
  if (!detail.empty()) message += ": " + detail;
  return message;
}

}  // namespace

const char* ErrorText(ErrorKind kind) noexcept {
  for (const ErrorEntry& e : kErrors)
    if (e.kind == kind) return e.text;
  return "Unknown run-time error";
}

RuntimeError::RuntimeError(ErrorKind kind, std::string detail)
    : kind_(kind), text_(ErrorText(kind)), message_(Compose(kind, detail)) {}

}  // namespace lukora
