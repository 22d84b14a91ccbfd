#pragma once
// Replaces a whole file so that a crash at any moment leaves either the old file or the new
// one: write a temporary file in the same folder, flush it to disk, rename it over the old
// file, flush the folder. A failure removes the temporary file and leaves the old file as it
// was.
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/store/FileSystem.h"

namespace engine {

// Temporary files begin with this prefix; the stores never give a file such a name and remove
// leftovers (of a crash) when they open their folder.
inline constexpr std::string_view kTemporaryFilePrefix = ".~";

Status ReplaceFileAtomically(FileSystem& files, const std::string& folder, std::string_view name,
                             std::string_view bytes, FileAccess access = FileAccess::Private);

// Removes temporary files left in the folder by an interrupted replacement.
void RemoveTemporaryFiles(FileSystem& files, const std::string& folder);

}  // namespace engine
