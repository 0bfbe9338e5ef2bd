#pragma once

#include "fileio/TemporaryName.h"

#include <optional>
#include <string>

#include <sys/stat.h>

namespace lintaro {

// What an entry of a folder holds now, under a temporary name, ready to become its backup once the entry
// has been replaced: until then the old backup stays as it was, so that a save that fails leaves it.
class PendingBackup {
public:
    PendingBackup(std::string backup, std::optional<TemporaryEntry> copy)
        : backup(std::move(backup)), copy(std::move(copy)) {}

    // Puts the copy in place of the backup with one rename; false, with the old backup as it was, when
    // that fails.
    bool Keep() { return !copy || copy->RenameTo(backup); }

private:
    std::string backup;
    std::optional<TemporaryEntry> copy; // none when the backup already is the entry's file
};

// Prepares `backup`, an entry of the open folder, to hold what `entry` (whose status is `old`) holds now,
// without taking that name from `entry`: a hard link where the file system allows one, otherwise a copy
// with the same owner, group and mode. Nothing, leaving no file behind, when no backup can be kept: the
// name is too long, or it holds something that is not ours to replace (a folder, a link, a FIFO,
// another user's file), or the disk is full. A backup is a courtesy that must not stop a save.
std::optional<PendingBackup> PrepareBackup(SystemCalls& system, int folder, const std::string& entry,
                                           const std::string& backup, const struct stat& old);

} // namespace lintaro
