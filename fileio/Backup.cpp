#include "fileio/Backup.h"

#include "fileio/NewFile.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lintaro {
namespace {

// A regular file of the user who saves, or of the document's owner (whose backup it is when root saves
// for them): anything else at the name belongs to someone else, who may have put it there on purpose.
bool MayReplace(const struct stat& backup, const struct stat& old) {
    return S_ISREG(backup.st_mode) && (backup.st_uid == ::geteuid() || backup.st_uid == old.st_uid);
}

std::optional<TemporaryEntry> Copy(SystemCalls& system, int folder, const std::string& entry,
                                   const struct stat& old) {
    FileDescriptor source(system, system.OpenAt(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (!source.Valid())
        return std::nullopt;
    const std::optional<std::string> bytes = ReadAll(system, source.Get());
    if (!bytes)
        return std::nullopt;
    std::optional<NewFile> created = NewFile::Create(system, folder, 0600, NewFile::Kind::Unnamed);
    if (!created)
        return std::nullopt;
    std::optional<NewFile> copy = WrittenAndNamed(std::move(*created), system, folder, 0600, *bytes, &old);
    if (!copy)
        return std::nullopt;
    return std::move(copy->Entry());
}

} // namespace

std::optional<PendingBackup> PrepareBackup(SystemCalls& system, int folder, const std::string& entry,
                                           const std::string& backup, const struct stat& old) {
    struct stat present {};
    if (system.StatAt(folder, backup.c_str(), present, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!MayReplace(present, old))
            return std::nullopt;
        if (present.st_dev == old.st_dev && present.st_ino == old.st_ino)
            return PendingBackup(backup, std::nullopt); // a rename between two names of a file does nothing
    } else if (errno != ENOENT) {
        return std::nullopt; // a name too long, a folder that cannot be searched
    }
    // A link to someone else's file would be theirs, and in a sticky folder (as /tmp) we could then
    // neither rename nor remove it: their files are copied.
    const bool ours = old.st_uid == ::geteuid() || ::geteuid() == 0;
    if (ours) {
        const std::optional<std::string> link = CreateUnderTemporaryName(
            [&](const char* name) { return system.LinkAt(folder, entry.c_str(), folder, name, 0) == 0; });
        if (link)
            return PendingBackup(backup, TemporaryEntry(system, folder, *link));
    }
    // Also where there are no hard links (some file systems, too many links to the file).
    std::optional<TemporaryEntry> copy = Copy(system, folder, entry, old);
    if (!copy)
        return std::nullopt;
    return PendingBackup(backup, std::move(copy));
}

} // namespace lintaro
