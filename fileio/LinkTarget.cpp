#include "fileio/LinkTarget.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace lintaro {
namespace {

// As many links as the kernel itself follows in one path.
constexpr int MaxLinks = 40;

} // namespace

std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& file, SystemCalls& system) {
    std::filesystem::path path = file;
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat status {};
        if (system.StatAt(AT_FDCWD, path.c_str(), status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(status.st_mode))
            return path;
        std::string text(PATH_MAX, '\0');
        const ssize_t length = system.ReadLinkAt(AT_FDCWD, path.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<std::size_t>(length) == text.size())
            return std::nullopt;
        text.resize(static_cast<std::size_t>(length));
        // operator/ keeps an absolute link text as it is.
        path = path.parent_path() / text;
    }
    return std::nullopt;
}

} // namespace lintaro
