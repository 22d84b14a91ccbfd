#pragma once
// The error a store read raises: a file that cannot be parsed, a key that is missing where the
// caller asked for no default, a value of another type than asked for. The message names the
// file and, where there is one, the key. The start-up repair of the save files relies on reads
// of a damaged file raising this.
#include <stdexcept>
#include <string>

namespace engine {

class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
