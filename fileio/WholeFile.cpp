#include "fileio/WholeFile.h"

#include "fileio/Backup.h"
#include "fileio/FileDescriptor.h"
#include "fileio/InPlace.h"
#include "fileio/LinkTarget.h"
#include "fileio/NewFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Root may write any file, so the mode counts too: a file nobody may write stays as it is.
bool MayReplace(SystemCalls& system, int folder, const std::string& entry, const struct stat& old) {
    return (old.st_mode & 0222) != 0 && system.AccessAt(folder, entry.c_str(), W_OK, AT_EACCESS) == 0;
}

// The backup of `target` prepared beside it; nothing when its name is the target's own.
std::optional<PendingBackup> BackupFor(SystemCalls& system, int folder, const fs::path& target,
                                       std::string (*backupName)(std::string_view), const struct stat& old) {
    const fs::path backup = backupName(target.string());
    if (backup == target)
        return std::nullopt;
    return PrepareBackup(system, folder, target.filename().string(), backup.filename().string(), old);
}

} // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file, std::uintmax_t maxSize, std::error_code& error,
                                         FileIdentity* identity) {
    SystemCalls& system = RealSystemCalls();
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; regular files ignore it.
    FileDescriptor fd(system,
                      system.OpenAt(AT_FDCWD, file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0));
    if (!fd.Valid()) {
        error = LastError();
        return std::nullopt;
    }
    struct stat status {};
    if (system.StatAt(fd.Get(), "", status, AT_EMPTY_PATH) != 0) {
        error = LastError();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                             : std::errc::invalid_argument);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    // The file may have grown since: one byte past maxSize is enough to tell.
    std::optional<std::string> bytes = ReadAll(system, fd.Get(), maxSize + 1);
    if (!bytes) {
        error = LastError();
        return std::nullopt;
    }
    if (bytes->size() > maxSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return std::nullopt;
    }
    error.clear();
    if (identity != nullptr)
        *identity = IdentityOf(status);
    return bytes;
}

std::optional<FileIdentity> ReplaceWholeFile(const fs::path& file, std::string_view bytes,
                                             const ReplaceOptions& options, SystemCalls& system) {
    const std::optional<fs::path> target = FollowLinks(file, system);
    if (!target || !target->has_filename())
        return std::nullopt;
    const std::string entry = target->filename().string();
    const fs::path folderPath = target->has_parent_path() ? target->parent_path() : fs::path(".");
    FileDescriptor folder(system,
                          system.OpenAt(AT_FDCWD, folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!folder.Valid())
        return std::nullopt;

    struct stat old {};
    const bool exists = system.StatAt(folder.Get(), entry.c_str(), old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return std::nullopt;
    if (exists && (!S_ISREG(old.st_mode) || !MayReplace(system, folder.Get(), entry, old)))
        return std::nullopt;
    const auto tell = [&](SaveNotice notice) {
        if (options.notice)
            options.notice(notice);
    };

    // An existing file's content never has more readers than the file itself: private until its mode is set.
    const mode_t mode = exists ? 0600 : options.newFileMode;
    std::optional<NewFile> created = NewFile::Create(system, folder.Get(), mode, NewFile::Kind::Unnamed);
    if (!created) {
        // Only a folder that refuses new files by its permissions is a reason to write in place: out of
        // inodes or a failing disk, the file is better left alone.
        if (!exists || !options.overwriteInPlace || (errno != EACCES && errno != EPERM))
            return std::nullopt;
        tell(SaveNotice::InPlace);
        return OverwriteInPlace(system, folder.Get(), entry, bytes);
    }
    std::optional<NewFile> fresh =
        WrittenAndNamed(std::move(*created), system, folder.Get(), mode, bytes, exists ? &old : nullptr);
    struct stat written {};
    if (!fresh || system.StatAt(fresh->Get(), "", written, AT_EMPTY_PATH) != 0)
        return std::nullopt;

    // Prepared only now that the new file is whole and named, and put in place only after it: a save that
    // fails leaves the old backup as it was.
    const bool backupWanted = exists && options.backupName != nullptr;
    std::optional<PendingBackup> backup =
        backupWanted ? BackupFor(system, folder.Get(), *target, options.backupName, old) : std::nullopt;
    if (!fresh->Entry().RenameTo(entry))
        return std::nullopt;
    const bool backupKept = backup && backup->Keep();
    // A failure here leaves the new file in place: it is saved, only perhaps not yet on the disk itself.
    system.Sync(folder.Get());
    if (backupWanted && !backupKept)
        tell(SaveNotice::NoBackup);
    return IdentityOf(written);
}

} // namespace lintaro
