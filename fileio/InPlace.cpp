/*
 * Overwrites an existing entry through one descriptor. The previous bytes are kept in memory so
 * they can be written back when any step fails.
 */
#include "fileio/InPlace.h"

#include "fileio/FileDescriptor.h"

#include <fcntl.h>

namespace lintaro {
namespace {

bool WriteWhole(SystemCalls& system, int fd, std::string_view bytes) {
    // Truncating after writing drops the tail of longer old content. The && stops at the first
    // failing step.
    return WriteAll(system, fd, bytes) && system.Truncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           system.Sync(fd) == 0;
}

} // namespace

std::optional<FileIdentity> OverwriteInPlace(SystemCalls& system, int folder, const std::string& entry,
                                             std::string_view bytes) {
    FileDescriptor file(system,
                        system.OpenAt(folder, entry.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0));
    if (!file.Valid())
        return std::nullopt;
    // Read before anything is written, so an unreadable file is left untouched.
    const std::optional<std::string> previous = ReadAll(system, file.Get());
    if (!previous)
        return std::nullopt;
    // Flushed: a failing close can no longer lose it.
    struct stat written {};
    // AT_EMPTY_PATH stats the open descriptor itself, not a name that could since lead elsewhere.
    if (WriteWhole(system, file.Get(), bytes) && system.StatAt(file.Get(), "", written, AT_EMPTY_PATH) == 0)
        return IdentityOf(written);
    // Its result is ignored: nothing is returned either way.
    WriteWhole(system, file.Get(), *previous);
    return std::nullopt;
}

} // namespace lintaro
