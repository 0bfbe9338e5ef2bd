#pragma once

#include <filesystem>

namespace lintaro {

// Makes `folder` and the folders above it that are missing, each readable by its owner only (as the XDG
// base-directory rules ask of the folders a program makes for its user); folders that exist stay as they
// are. False when one cannot be made.
bool MakePrivateFolders(const std::filesystem::path& folder);

} // namespace lintaro
