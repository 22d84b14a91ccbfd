#pragma once
// Three backups of a file, newest first: a rotation pushes each down one generation (the oldest
// is dropped) and copies the file, as it is on the disk, in as the newest. A file that equals
// the newest backup already (a second save with nothing new) rotates nothing, so the three
// backups stay three states. The moves reach the disk with the copy's folder flush: a crash
// before it leaves the backups as they were or part-way moved, and every one of them reads.
// A missing file rotates the older ones and copies nothing.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/store/FileSystem.h"

namespace engine {

using BackupNames = std::array<std::string, 3>;  // newest first

Status RotateBackups(FileSystem& files, const std::string& folder, std::string_view file, const BackupNames& backups);

}  // namespace engine
