#pragma once

#include "fileio/SystemCalls.h"

#include <string>

#include <sys/stat.h>

namespace lintaro {

// Makes `backup`, an entry of the open folder, hold what `entry` (whose status is `old`) holds now, without
// taking that name from `entry`: a hard link where the file system allows one, otherwise a copy with the
// same owner and mode. What `backup` held before stays until the new backup takes its place in one rename.
// Gives up quietly, leaving no file behind, when that cannot be done (a folder or someone else's file at
// that name, a name too long, a full disk): the backup is a courtesy that must not stop a save.
void KeepBackup(SystemCalls& system, int folder, const std::string& entry, const std::string& backup,
                const struct stat& old);

} // namespace lintaro
