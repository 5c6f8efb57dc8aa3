// Result type of the project store: a value or a ProjectError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tj {

// The store's error kinds.
enum class ProjectErrorKind {
  NotFound,  // detail: the path as the caller gave it
  NotProject,
  SiblingEdition,
  NewerFormat,  // number: the stored format_version
  DestinationOccupied,
  Io,        // detail: the system's message
  Database,  // detail: the database library's message
};

struct ProjectError {
  ProjectErrorKind kind;
  std::string detail;
  std::int64_t number = 0;
  int sqlite_code = 0;  // Database: the library's result code
};

// The message text that becomes the command's error reply.
std::string project_error_text(const ProjectError& error);

// A value or a ProjectError.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(ProjectError error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T take() { return std::move(std::get<0>(v_)); }
  const ProjectError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, ProjectError> v_;
};

// Success (std::nullopt) or the error of an operation without a value.
using Status = std::optional<ProjectError>;

}  // namespace tj
