// A value or an error message, for operations on outside input that can fail.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vexlo {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result final {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const std::string& error() const { return std::get<Error>(state_).message; }

private:
    std::variant<T, Error> state_;
};

// For operations that succeed with no value.
struct Done {};

}  // namespace vexlo
