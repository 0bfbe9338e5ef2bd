#include "settings/FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lintaro {

namespace chrono = std::chrono;

// Polls rather than blocks, so that the wait has an end: a holder normally lets go within milliseconds, so
// the pauses start short and grow to a bound.
std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder,
                                           chrono::milliseconds patience) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FolderLock lock(fd);
    const auto deadline = chrono::steady_clock::now() + patience;
    chrono::milliseconds pause(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        const auto now = chrono::steady_clock::now();
        if (reason != EINTR && (reason != EWOULDBLOCK || now >= deadline))
            return std::nullopt;
        std::this_thread::sleep_for(std::min<chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, chrono::milliseconds(50));
    }
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FolderLock::~FolderLock() {
    if (fd >= 0)
        ::close(fd); // the last descriptor of the open folder: the lock goes with it
}

} // namespace lintaro
