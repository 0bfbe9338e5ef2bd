#pragma once

#include "fileio/SystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The real system calls, with some of them made to fail as the test chooses: the n-th call of a save (or
// the process ends just before it, as a kill would end it), every attempt to make a new file (a folder
// the user may not write in, or one out of inodes), unnamed files (file systems without O_TMPFILE), hard
// links (file systems without them), naming an unnamed file through /proc (not mounted), new names that
// another process has just taken. Every call is logged, so that a test can also check what was done in which
// order.
class FailingSystemCalls final : public lintaro::SystemCalls {
public:
    int failAt = 0; // the number of the call that fails with EIO, counting from 1; 0: none
    bool exitAtFailure = false;
    bool noNewFiles = false;
    int newFileError = EACCES; // why no new file can be made
    bool noUnnamedFiles = false;
    bool noHardLinks = false;
    bool noProc = false;
    int namesTaken = 0; // how many of the next new names (created or linked exclusively) are found taken

    int calls = 0;
    std::vector<std::string> log;

    int OpenAt(int folder, const char* path, int flags, mode_t mode) override {
        const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
        const bool creates = unnamed || (flags & O_CREAT) != 0;
        Log("OpenAt " + std::string(path) +
            (unnamed   ? " unnamed "
             : creates ? " create "
                       : " ") +
            Octal(mode));
        int refusal = 0;
        if (creates && noNewFiles)
            refusal = newFileError;
        else if (unnamed && noUnnamedFiles)
            refusal = EOPNOTSUPP;
        else if ((flags & O_EXCL) != 0 && Taken())
            refusal = EEXIST;
        return Fails(refusal) ? -1 : SystemCalls::OpenAt(folder, path, flags, mode);
    }
    int StatAt(int folder, const char* path, struct stat& status, int flags) override {
        Log("StatAt " + std::string(path));
        return Fails() ? -1 : SystemCalls::StatAt(folder, path, status, flags);
    }
    int AccessAt(int folder, const char* path, int mode, int flags) override {
        Log("AccessAt " + std::string(path));
        return Fails() ? -1 : SystemCalls::AccessAt(folder, path, mode, flags);
    }
    ssize_t ReadLinkAt(int folder, const char* path, char* buffer, std::size_t size) override {
        Log("ReadLinkAt " + std::string(path));
        return Fails() ? -1 : SystemCalls::ReadLinkAt(folder, path, buffer, size);
    }
    ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override {
        Log("ReadAt");
        return Fails() ? -1 : SystemCalls::ReadAt(fd, buffer, size, offset);
    }
    // Logs the mode and owner the file has when a byte is written to it.
    ssize_t WriteAt(int fd, const void* bytes, std::size_t size, off_t offset) override {
        struct stat status {};
        ::fstat(fd, &status);
        Log("WriteAt " + Octal(status.st_mode & 07777) + " " + std::to_string(status.st_uid) + ":" +
            std::to_string(status.st_gid));
        return Fails() ? -1 : SystemCalls::WriteAt(fd, bytes, size, offset);
    }
    int Truncate(int fd, off_t length) override {
        Log("Truncate");
        return Fails() ? -1 : SystemCalls::Truncate(fd, length);
    }
    int ChangeOwner(int fd, uid_t owner, gid_t group) override {
        Log("ChangeOwner");
        return Fails() ? -1 : SystemCalls::ChangeOwner(fd, owner, group);
    }
    int ChangeMode(int fd, mode_t mode) override {
        Log("ChangeMode " + Octal(mode));
        return Fails() ? -1 : SystemCalls::ChangeMode(fd, mode);
    }
    int Sync(int fd) override {
        struct stat status {};
        ::fstat(fd, &status);
        Log(S_ISDIR(status.st_mode) ? "Sync folder" : "Sync file");
        return Fails() ? -1 : SystemCalls::Sync(fd);
    }
    // Like the kernel's, a failing close still closes.
    int Close(int fd) override {
        Log("Close");
        const bool fails = Fails();
        const int result = SystemCalls::Close(fd);
        return fails ? -1 : result;
    }
    int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) override {
        Log("LinkAt " + std::string(from) + " " + to);
        const bool throughProc = std::string(from).starts_with("/proc/self/fd/");
        int refusal = 0;
        if (throughProc && noProc)
            refusal = ENOENT;
        else if (!throughProc && noHardLinks)
            refusal = EPERM;
        else if (Taken())
            refusal = EEXIST;
        return Fails(refusal) ? -1 : SystemCalls::LinkAt(fromFolder, from, toFolder, to, flags);
    }
    int RenameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
        Log("RenameAt " + std::string(from) + " " + to);
        return Fails() ? -1 : SystemCalls::RenameAt(fromFolder, from, toFolder, to);
    }
    int UnlinkAt(int folder, const char* path, int flags) override {
        Log("UnlinkAt " + std::string(path));
        return Fails() ? -1 : SystemCalls::UnlinkAt(folder, path, flags);
    }

private:
    static std::string Octal(unsigned value) {
        char text[16];
        std::snprintf(text, sizeof text, "%04o", value);
        return text;
    }

    void Log(std::string entry) { log.push_back(std::move(entry)); }

    bool Taken() { return namesTaken > 0 && namesTaken-- > 0; }

    // Counts the call; true, with errno set, when it is to fail: refused for good (refusal), or as the
    // n-th call.
    bool Fails(int refusal = 0) {
        if (++calls == failAt) {
            if (exitAtFailure)
                ::_exit(0);
            errno = EIO;
            return true;
        }
        if (refusal == 0)
            return false;
        errno = refusal;
        return true;
    }
};
