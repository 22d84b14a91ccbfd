#pragma once
// Reads a small JSON asset of the content folder as text (the build-flag and deployment files).
#include <optional>
#include <string>

namespace CoreSystem {

// The file's text, or none when it does not exist; an unreadable file is logged.
std::optional<std::string> ReadContentText(const std::string& relativePath);

}  // namespace CoreSystem
