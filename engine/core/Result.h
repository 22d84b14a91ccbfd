#pragma once
// Result<T> for I/O edges: a value, or an error message that says what and where.
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace engine {

struct Error {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : state_(std::move(error)) {}  // NOLINT

  bool Ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    VELM_ASSERT(Ok(), "Result::Value on an error");
    return std::get<T>(state_);
  }
  const T& Value() const& {
    VELM_ASSERT(Ok(), "Result::Value on an error");
    return std::get<T>(state_);
  }
  T&& Value() && {
    VELM_ASSERT(Ok(), "Result::Value on an error");
    return std::get<T>(std::move(state_));
  }
  const std::string& ErrorMessage() const {
    VELM_ASSERT(!Ok(), "Result::ErrorMessage on a value");
    return std::get<Error>(state_).message;
  }

 private:
  std::variant<T, Error> state_;
};

// A result that carries no value.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.message)) {}  // NOLINT
  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const std::string& ErrorMessage() const {
    VELM_ASSERT(!Ok(), "Result::ErrorMessage on success");
    return *error_;
  }

 private:
  std::optional<std::string> error_;
};

using Status = Result<void>;

}  // namespace engine
