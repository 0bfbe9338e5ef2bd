/*
 * Reads and writes a whole file through the SystemCalls seam at explicit offsets. Each loops until
 * done, retries on EINTR and fails on any other error.
 */
#include "fileio/FileDescriptor.h"

#include <algorithm>
#include <cerrno>

namespace lintaro {

std::optional<std::string> ReadAll(SystemCalls& system, int fd, std::uintmax_t limit) {
    std::string bytes;
    char buffer[65536];
    // A file longer than `limit` is returned cut at `limit`, with no error.
    while (bytes.size() < limit) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uintmax_t>(sizeof buffer, limit - bytes.size()));
        // The offset is the count read so far, so reading starts at 0 whatever the descriptor's
        // own offset is.
        const ssize_t count = system.ReadAt(fd, buffer, wanted, static_cast<off_t>(bytes.size()));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

bool WriteAll(SystemCalls& system, int fd, std::string_view bytes) {
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = system.WriteAt(fd, bytes.data(), bytes.size(), offset);
        // A write of 0 bytes counts as failure, since retrying it could loop forever.
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

} // namespace lintaro
