/*
 * Makes missing folders from the top of the path down by recursing on the parent first, each with
 * mode 0700 less the umask.
 */
#include "fileio/PrivateFolder.h"

#include <cerrno>

#include <sys/stat.h>

namespace lintaro {

bool MakePrivateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !MakePrivateFolders(folder.parent_path()))
        return false;
    // A folder that another process made in the meantime (EEXIST) still counts as made.
    return ::mkdir(folder.c_str(), 0700) == 0 ||
           (errno == EEXIST && std::filesystem::is_directory(folder, error));
}

} // namespace lintaro
