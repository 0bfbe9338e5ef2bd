#include "fileio/LinkTarget.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

// As many links as the kernel itself follows in one path.
constexpr int MaxLinks = 40;

// The kernel's rule for links in a folder that anyone may write in and only owners may delete from
// (fs.protected_symlinks, on by default): such a link is followed only when it belongs to the folder's
// owner or to the user who follows it, so that nobody can plant one that leads our save into a file of
// ours. Whether the kernel has the rule switched on is not asked: a link it would follow is still refused.
bool MayFollow(SystemCalls& system, const std::filesystem::path& link, const struct stat& status) {
    if (status.st_uid == ::geteuid())
        return true;
    const std::filesystem::path folder = link.has_parent_path() ? link.parent_path() : ".";
    struct stat where {};
    if (system.StatAt(AT_FDCWD, folder.c_str(), where, 0) != 0)
        return false;
    const bool shared = (where.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || status.st_uid == where.st_uid;
}

} // namespace

std::optional<std::filesystem::path> FollowLinks(const std::filesystem::path& file, SystemCalls& system) {
    std::filesystem::path path = file;
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat status {};
        if (system.StatAt(AT_FDCWD, path.c_str(), status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? std::optional(path) : std::nullopt;
        if (!S_ISLNK(status.st_mode))
            return path;
        if (!MayFollow(system, path, status))
            return std::nullopt;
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
