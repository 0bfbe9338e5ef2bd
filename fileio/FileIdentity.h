#pragma once

#include "fileio/SystemCalls.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace lintaro {

// What a file on disk was when it was last seen: which file (device and inode) and which version of it
// (size and time of the last change of its content). Another program that changed, replaced or deleted
// the file, or a name that now leads to another file, gives another identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& status);

// The identity of the file that `file` leads to now, symbolic links followed as a save follows them
// (FollowLinks). Nothing when there is no file there or the name cannot be followed.
std::optional<FileIdentity> CurrentIdentity(const std::filesystem::path& file,
                                            SystemCalls& system = RealSystemCalls());

} // namespace lintaro
