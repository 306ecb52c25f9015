#pragma once
// Failures inside a handler's steps, caught by the handler in the order of the catch
// convention: overflow, underflow, conversion, anything else.

#include <exception>

namespace veltox {

enum class FailureKind { Overflow, Underflow, Conversion, Other };

class CalcFailure : public std::exception {
 public:
  explicit CalcFailure(FailureKind kind) : kind_(kind) {}
  FailureKind Kind() const { return kind_; }
  const char* what() const noexcept override { return "calculator failure"; }

 private:
  FailureKind kind_;
};

}  // namespace veltox
