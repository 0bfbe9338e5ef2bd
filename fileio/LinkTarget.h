#pragma once

#include "fileio/SystemCalls.h"

#include <filesystem>
#include <optional>

namespace lintaro {

// The path that `file` finally stands for: symbolic links followed one after the other, a relative link
// read from the link's own folder, so that what is written there lands in the file the links lead to
// (a dangling link leads to the file it names, which a save then creates). Nothing when a link cannot be
// read, the chain goes round in a loop, the path cannot be looked at (a missing path is no error), or a
// link is one the kernel would not follow either: another user's link in a world-writable sticky folder
// (as /tmp) that is not the folder owner's.
std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& file, SystemCalls& system);

} // namespace lintaro
