#include "document/BackupName.h"

namespace lintaro {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

} // namespace

std::string BackupName(std::string_view fileName) {
    const std::size_t last = fileName.find_last_of(".\\/:");
    // A dot that begins the name marks a hidden file on Linux, not an
    // extension: ".bashrc" and ".profile" must not share the backup ".BAK".
    if (last != std::string_view::npos && fileName[last] == '.' && last > 0 &&
        !IsSeparator(fileName[last - 1]))
        fileName = fileName.substr(0, last);
    std::string backup(fileName);
    backup += ".BAK";
    return backup;
}

} // namespace lintaro
