#include "document/BackupName.h"

namespace lintaro {

std::string BackupName(std::string_view fileName) {
    const std::size_t last = fileName.find_last_of(".\\/:");
    if (last != std::string_view::npos && fileName[last] == '.')
        fileName = fileName.substr(0, last);
    std::string backup(fileName);
    backup += ".BAK";
    return backup;
}

} // namespace lintaro
