#include "fileio/WholeFile.h"

#include <cerrno>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_); // only on paths that already failed or only read
        }
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // A failed close of a written file can mean lost data, so the writer asks for the result.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Gives the new file the permissions of an existing target; a new target keeps the mode it was created with.
bool KeepPermissions(int fd, const fs::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        return errno == ENOENT;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A new file beside target under a short random name (a long document name must not push it over the
// name length limit), created exclusively so that nothing already there is overwritten.
std::pair<FileDescriptor, fs::path> CreateBeside(const fs::path& target, fs::perms mode) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / (".lintaro-" + std::to_string(entropy()) + ".tmp");
        FileDescriptor fd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode)));
        if (fd.Valid()) {
            return {std::move(fd), std::move(candidate)};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {FileDescriptor(-1), fs::path()};
}

fs::path FollowSymlink(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) {
        return file;
    }
    fs::path target = fs::canonical(file, error);
    return error ? file : target;
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file, std::error_code& error) {
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; regular files ignore it.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid()) {
        error = LastError();
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        error = LastError();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                             : std::errc::invalid_argument);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0) {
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
}

std::optional<fs::path> WriteTemporaryBeside(const fs::path& file, std::string_view bytes,
                                             fs::perms newFileMode) {
    auto [temporary, path] = CreateBeside(file, newFileMode);
    if (!temporary.Valid()) {
        return std::nullopt;
    }
    const bool written = KeepPermissions(temporary.Get(), file) && WriteAll(temporary.Get(), bytes) &&
                         ::fsync(temporary.Get()) == 0 && temporary.Close();
    if (!written) {
        ::unlink(path.c_str());
        return std::nullopt;
    }
    return path;
}

bool ReplaceWholeFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = FollowSymlink(file);
    const std::optional<fs::path> temporary =
        WriteTemporaryBeside(target, bytes, fs::perms::owner_read | fs::perms::owner_write);
    if (!temporary) {
        return false;
    }
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return false;
    }
    return true;
}

} // namespace lintaro
