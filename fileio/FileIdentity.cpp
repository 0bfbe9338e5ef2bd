/*
 * Builds a FileIdentity from stat results, and from a name after following its links the way a
 * save does.
 */
#include "fileio/FileIdentity.h"

#include "fileio/LinkTarget.h"

#include <fcntl.h>

namespace lintaro {

FileIdentity IdentityOf(const struct stat& status) {
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    return {.device = static_cast<std::uint64_t>(status.st_dev),
            .inode = static_cast<std::uint64_t>(status.st_ino),
            .size = static_cast<std::uintmax_t>(status.st_size),
            .modified =
                static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

std::optional<FileIdentity> CurrentIdentity(const std::filesystem::path& file, SystemCalls& system) {
    const std::optional<std::filesystem::path> target = FollowLinks(file, system);
    struct stat status {};
    // FollowLinks may return the name of a file that does not exist, and the stat then fails,
    // giving nothing.
    if (!target || system.StatAt(AT_FDCWD, target->c_str(), status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return IdentityOf(status);
}

} // namespace lintaro
