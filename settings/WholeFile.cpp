/*
 * Reads files whole and replaces them in one step. ReadWholeFile opens a file, checks with fstat
 * that it is a regular file, and reads to its end with no size limit. ReplaceWholeFile resolves a
 * symbolic link first so the rename lands on its target. It then creates a unique sibling with
 * mkostemp, copies the old permissions onto it, and writes, syncs, closes and renames it over the
 * target, removing it when any step fails. FileDescriptor closes whatever is still open on an
 * early return.
 */
#include "settings/WholeFile.h"

#include <cerrno>
#include <cstdlib>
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

// A write may take fewer bytes than asked, so the rest is offered again until all are written; any
// error but EINTR gives false.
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

// Copies only the permission bits (07777) of the existing target. A stat failure other than a
// missing file fails the replace, so the new file is never given other rights.
bool KeepPermissions(int fd, const fs::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        return errno == ENOENT; // a new file keeps mkostemp's 0600
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A link that cannot be resolved, such as a dangling one, is used as given, so the rename replaces
// the link itself.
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

bool ReplaceWholeFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = FollowSymlink(file);
    // mkostemp fills in the six X's in place, so temporaryName then names the created file in the
    // target's folder, where rename stays on one file system.
    std::string temporaryName = target.string() + ".XXXXXX";
    FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!temporary.Valid()) {
        return false;
    }
    // && runs the steps in order and stops at the first failure. Closing before the rename means a
    // failed close keeps the old file.
    const bool replaced = KeepPermissions(temporary.Get(), target) && WriteAll(temporary.Get(), bytes) &&
                          ::fsync(temporary.Get()) == 0 && temporary.Close() &&
                          ::rename(temporaryName.c_str(), target.c_str()) == 0;
    if (!replaced) {
        ::unlink(temporaryName.c_str());
    }
    return replaced;
}

} // namespace lintaro
