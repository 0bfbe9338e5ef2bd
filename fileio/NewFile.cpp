#include "fileio/NewFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>

namespace lintaro {

std::optional<NewFile> NewFile::Create(SystemCalls& system, int folder, mode_t mode, Kind kind) {
    if (kind == Kind::Unnamed) {
        const int unnamed = system.OpenAt(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (unnamed >= 0)
            return NewFile(system, folder, unnamed, std::nullopt);
        // Some file systems (network ones, older kernels) have no unnamed files: the file gets its name now.
    }
    int fd = -1;
    const std::optional<std::string> made = CreateUnderTemporaryName([&](const char* name) {
        fd = system.OpenAt(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return fd >= 0;
    });
    if (!made)
        return std::nullopt;
    return NewFile(system, folder, fd, TemporaryEntry(system, folder, *made));
}

bool NewFile::TakeOwnerAndMode(const struct stat& old) {
    // Only root may give a file away. Anyone else keeps the new file as their own, but may still give it
    // the old file's group when they belong to it (a file shared through its group stays shared).
    if (system->ChangeOwner(fd.Get(), old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM && errno != EINVAL)
            return false;
        if (system->ChangeOwner(fd.Get(), static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM &&
            errno != EINVAL)
            return false;
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    return system->ChangeMode(fd.Get(), old.st_mode & 07777) == 0;
}

bool NewFile::Fill(std::string_view bytes, const struct stat* old) {
    return (old == nullptr || TakeOwnerAndMode(*old)) && WriteAll(*system, fd.Get(), bytes) &&
           system->Sync(fd.Get()) == 0;
}

bool NewFile::Name() {
    if (name)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
    const std::optional<std::string> made = CreateUnderTemporaryName([&](const char* temporary) {
        return system->LinkAt(AT_FDCWD, self.c_str(), folder, temporary, AT_SYMLINK_FOLLOW) == 0;
    });
    if (!made)
        return false;
    name.emplace(*system, folder, *made);
    return true;
}

std::optional<NewFile> WrittenAndNamed(NewFile file, SystemCalls& system, int folder, mode_t mode,
                                       std::string_view bytes, const struct stat* old) {
    if (!file.Fill(bytes, old))
        return std::nullopt;
    if (file.Name())
        return file;
    // Without /proc an unnamed file cannot be given a name: the content goes to a file made with one.
    std::optional<NewFile> named = NewFile::Create(system, folder, mode, NewFile::Kind::Named);
    if (!named || !named->Fill(bytes, old))
        return std::nullopt;
    return named;
}

} // namespace lintaro
