/*
 * Reads a regular file into memory only when it holds at most maxSize bytes. ReadSmallFile opens
 * it through ReadDescriptor, which closes the descriptor on every return, and checks its kind and
 * size with fstat. It then reads in 64 KiB chunks and stops one byte past the limit. Every failure
 * leaves its reason in error, and success clears it.
 */
#include "settings/SmallFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

class ReadDescriptor {
public:
    explicit ReadDescriptor(const std::filesystem::path& file)
        // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; regular files ignore it.
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    ~ReadDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

} // namespace

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxSize,
                                         std::error_code& error) {
    const ReadDescriptor fd(file);
    struct stat status {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &status) != 0) {
        error = LastError();
        return std::nullopt;
    }
    // A directory gets its own code; any other kind that is not a regular file, such as a FIFO,
    // device or socket, is reported as an invalid argument.
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                             : std::errc::invalid_argument);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    // The file may have grown since fstat: one byte past maxSize is enough to tell.
    std::string bytes;
    char buffer[65536];
    while (bytes.size() <= maxSize) {
        // Asks for no more than the bytes left up to maxSize + 1. With maxSize 1 MiB already read,
        // wanted is 1, and that one byte ends the loop as too large.
        const std::uintmax_t wanted = std::min<std::uintmax_t>(sizeof buffer, maxSize + 1 - bytes.size());
        const ssize_t count = ::read(fd.Get(), buffer, static_cast<std::size_t>(wanted));
        if (count < 0) {
            // An interrupted read is retried, not reported.
            if (errno == EINTR) {
                continue;
            }
            error = LastError();
            return std::nullopt;
        }
        if (count == 0) {
            error.clear();
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    error = std::make_error_code(std::errc::file_too_large);
    return std::nullopt;
}

} // namespace lintaro
