#include "fileio/Backup.h"

#include "fileio/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace lintaro {
namespace {

void CopyBackup(SystemCalls& system, int folder, const std::string& entry, const std::string& backup,
                const struct stat& old) {
    FileDescriptor source(system, system.OpenAt(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (!source.Valid())
        return;
    const std::optional<std::string> bytes = ReadAll(system, source.Get());
    if (!bytes)
        return;
    std::optional<NewFile> copy = NewFile::Create(system, folder, backup, 0600);
    if (copy && copy->TakeOwnerAndMode(old) && copy->Write(*bytes))
        copy->Replace();
}

} // namespace

void KeepBackup(SystemCalls& system, int folder, const std::string& entry, const std::string& backup,
                const struct stat& old) {
    const std::string temporary = TemporaryNameFor(backup);
    system.UnlinkAt(folder, temporary.c_str(), 0); // what a crash left of an earlier save
    // A link to someone else's file would be theirs, and in a sticky folder (as /tmp) we could then
    // neither rename nor remove it: their files are copied.
    const bool ours = old.st_uid == ::geteuid() || ::geteuid() == 0;
    if (!ours || system.LinkAt(folder, entry.c_str(), folder, temporary.c_str(), 0) != 0) {
        // Also where there are no hard links (some file systems, too many links to the file).
        CopyBackup(system, folder, entry, backup, old);
        return;
    }
    system.RenameAt(folder, temporary.c_str(), folder, backup.c_str());
    // Left when the rename failed, and also when the backup already was a link to this very file (an
    // earlier save that stopped short of its last step): such a rename does nothing.
    system.UnlinkAt(folder, temporary.c_str(), 0);
}

} // namespace lintaro
