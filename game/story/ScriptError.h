#pragma once
// An error met while running the chat script: a value a condition or command cannot read.
// It ends the routine that met it (the frame loop logs its message) and leaves the state as it
// was before the failing step.
#include <stdexcept>
#include <string>

namespace vantor::ui {

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vantor::ui
