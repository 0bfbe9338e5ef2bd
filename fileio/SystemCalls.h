#pragma once

#include <cstddef>

#include <sys/stat.h>
#include <sys/types.h>

namespace lintaro {

// The system calls that writing a file makes, behind one seam so that a test can make any one of them fail
// (or stop the process there) and check what is left on disk. Each does what the call in its comment does,
// with the same result and errno. The paths are relative to the folder descriptor (AT_FDCWD: the current
// folder).
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual int OpenAt(int folder, const char* path, int flags, mode_t mode);                 // openat
    virtual int StatAt(int folder, const char* path, struct stat& status, int flags);         // fstatat
    virtual int AccessAt(int folder, const char* path, int mode, int flags);                  // faccessat
    virtual ssize_t ReadLinkAt(int folder, const char* path, char* buffer, std::size_t size); // readlinkat
    virtual ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset);             // pread
    virtual ssize_t WriteAt(int fd, const void* bytes, std::size_t size, off_t offset);       // pwrite
    virtual int Truncate(int fd, off_t length);                                               // ftruncate
    virtual int ChangeOwner(int fd, uid_t owner, gid_t group);                                // fchown
    virtual int ChangeMode(int fd, mode_t mode);                                              // fchmod
    virtual int Sync(int fd);                                                                 // fsync
    virtual int Close(int fd);                                                                // close
    virtual int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags); // linkat
    virtual int RenameAt(int fromFolder, const char* from, int toFolder, const char* to);          // renameat
    virtual int UnlinkAt(int folder, const char* path, int flags);                                 // unlinkat
};

// The calls themselves.
SystemCalls& RealSystemCalls();

} // namespace lintaro
