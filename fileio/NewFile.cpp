#include "fileio/NewFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>

namespace lintaro {

std::string TemporaryNameFor(std::string_view name) {
    // FNV-1a: the same name gives the same temporary name in every run of the program.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return ".lintaro-" + std::string(hex) + ".tmp";
}

NewFile::NewFile(SystemCalls& system, int folder, std::string entry, int fd, bool named)
    : system_(&system), folder_(folder), entry_(std::move(entry)), temporary_(TemporaryNameFor(entry_)),
      fd_(system, fd), named_(named) {}

NewFile::NewFile(NewFile&& other) noexcept
    : system_(other.system_), folder_(other.folder_), entry_(std::move(other.entry_)),
      temporary_(std::move(other.temporary_)), fd_(std::move(other.fd_)),
      named_(std::exchange(other.named_, false)) {}

NewFile::~NewFile() {
    if (named_)
        system_->UnlinkAt(folder_, temporary_.c_str(), 0);
}

std::optional<NewFile> NewFile::Create(SystemCalls& system, int folder, std::string entry, mode_t mode) {
    const int unnamed = system.OpenAt(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0)
        return NewFile(system, folder, std::move(entry), unnamed, false);
    // Some file systems (network ones, older kernels) have no unnamed files: the file gets its name now.
    const std::string temporary = TemporaryNameFor(entry);
    system.UnlinkAt(folder, temporary.c_str(), 0); // what a crash left of an earlier save
    const int named =
        system.OpenAt(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (named < 0)
        return std::nullopt;
    return NewFile(system, folder, std::move(entry), named, true);
}

bool NewFile::TakeOwnerAndMode(const struct stat& old) {
    // Only root may give a file away; anyone else keeps the new file as their own.
    if (system_->ChangeOwner(fd_.Get(), old.st_uid, old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
        return false;
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return system_->ChangeMode(fd_.Get(), old.st_mode & 07777) == 0;
}

bool NewFile::Write(std::string_view bytes) {
    return WriteAll(*system_, fd_.Get(), bytes) && system_->Sync(fd_.Get()) == 0;
}

bool NewFile::Name() {
    system_->UnlinkAt(folder_, temporary_.c_str(), 0); // what a crash left of an earlier save
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
    if (system_->LinkAt(AT_FDCWD, self.c_str(), folder_, temporary_.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    named_ = true;
    return true;
}

bool NewFile::Replace() {
    if (!named_ && !Name())
        return false;
    // The file stays open until the end: once flushed, a close can no longer lose it, and the temporary
    // name that a crash would leave lives no longer than it must.
    if (system_->RenameAt(folder_, temporary_.c_str(), folder_, entry_.c_str()) != 0)
        return false;
    named_ = false; // the name is the entry's now
    return true;
}

} // namespace lintaro
