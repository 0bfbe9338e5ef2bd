/*
 * Forwards each call unchanged to the libc function of the same name, so its result and errno are
 * that function's own. Because the methods are virtual, a test subclass can override any single
 * call while the others still reach the system.
 */
#include "fileio/SystemCalls.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace lintaro {

int SystemCalls::OpenAt(int folder, const char* path, int flags, mode_t mode) {
    return ::openat(folder, path, flags, mode);
}

// With an empty path and AT_EMPTY_PATH, this describes the open descriptor itself, which is how
// the written file is examined without its name.
int SystemCalls::StatAt(int folder, const char* path, struct stat& status, int flags) {
    return ::fstatat(folder, path, &status, flags);
}

int SystemCalls::AccessAt(int folder, const char* path, int mode, int flags) {
    return ::faccessat(folder, path, mode, flags);
}

ssize_t SystemCalls::ReadLinkAt(int folder, const char* path, char* buffer, std::size_t size) {
    return ::readlinkat(folder, path, buffer, size);
}

ssize_t SystemCalls::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}

ssize_t SystemCalls::WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

int SystemCalls::Truncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

// An owner or group of -1 leaves that id unchanged, so the group alone can be given.
int SystemCalls::ChangeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

int SystemCalls::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int SystemCalls::Sync(int fd) {
    return ::fsync(fd);
}

int SystemCalls::Close(int fd) {
    return ::close(fd);
}

// From "/proc/self/fd/N" with AT_SYMLINK_FOLLOW, this gives an unnamed open file a name.
int SystemCalls::LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int SystemCalls::RenameAt(int fromFolder, const char* from, int toFolder, const char* to) {
    return ::renameat(fromFolder, from, toFolder, to);
}

int SystemCalls::UnlinkAt(int folder, const char* path, int flags) {
    return ::unlinkat(folder, path, flags);
}

// One function-local static is created on first use and shared by every caller.
SystemCalls& RealSystemCalls() {
    static SystemCalls calls;
    return calls;
}

} // namespace lintaro
