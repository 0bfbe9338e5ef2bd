#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace lintaro {

// An advisory lock (flock) on a folder, held for as long as the object lives and released with it, also
// when the process dies. Programs that take it before they change a file in the folder change it one
// after the other. Locking the folder itself leaves nothing behind in it; only a process that may open the
// folder for reading can hold the lock.
class FolderLock {
public:
    // The lock on folder, waiting at most `patience` for whoever holds it. Nothing when the folder cannot be
    // opened or the lock was not had in time, so that a holder that never lets go cannot hang the caller.
    static std::optional<FolderLock> Take(const std::filesystem::path& folder,
                                          std::chrono::milliseconds patience);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd(fd) {}

    int fd;
};

} // namespace lintaro
