#pragma once
// Pictures decoded ahead of their first drawing, each on a thread of its own. A picture the
// first frames need (the title's) is decoded while the window opens and the boot runs, instead
// of inside the frame that first draws it. The texture cache takes a prefetched picture once,
// waiting for its decoding when that is still under way, so what is drawn and when is the same
// as without the prefetch; later loads of the file decode it again.
//
// Paths are compared in their lexically normal form. The decoding threads are joined at exit.
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/resource/ImageFile.h"

namespace engine {

// Starts decoding the picture file at path (nothing when it is prefetched already).
void PrefetchPicture(const std::string& path);

// The prefetched picture of path, waited for; none when path was not prefetched or was taken.
std::optional<Result<ImagePixels>> TakePrefetchedPicture(const std::string& path);

}  // namespace engine
