#include "document/DocumentFile.h"

#include "document/BackupName.h"
#include "document/LoadRules.h"
#include "fileio/FileDescriptor.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {

namespace fs = std::filesystem;

namespace {

std::runtime_error CannotCreate(const fs::path& file) {
    return std::runtime_error("Cannot create file " + file.string());
}

std::runtime_error CannotOpen(const fs::path& file) {
    return std::runtime_error("Cannot open file " + file.string());
}

std::runtime_error TooLarge() {
    return std::runtime_error("Text greater than 32K");
}

bool InGroup(gid_t group) {
    if (group == ::getegid())
        return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(
        static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    return std::ranges::find(groups, group) != groups.end();
}

// The write bit that applies to this user, as the kernel picks it: the owner's, else the group's, else
// the others'. Root may write any file, but one without any write bit counts as read-only.
bool Writable(const struct stat& status) {
    if (::geteuid() == 0)
        return (status.st_mode & 0222) != 0;
    if (status.st_uid == ::geteuid())
        return (status.st_mode & S_IWUSR) != 0;
    if (InGroup(status.st_gid))
        return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

} // namespace

std::uintmax_t ProbeFileSize(const fs::path& file) noexcept {
    SystemCalls& system = RealSystemCalls();
    // O_NONBLOCK keeps a FIFO in the file's place from blocking the open; regular files ignore it.
    FileDescriptor fd(system,
                      system.OpenAt(AT_FDCWD, file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    struct stat status {};
    if (!fd.Valid() || system.StatAt(fd.Get(), "", status, AT_EMPTY_PATH) != 0)
        return 0;
    return S_ISREG(status.st_mode) && Writable(status) ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

LoadedDocument LoadDocument(const fs::path& file) {
    std::error_code error;
    FileIdentity identity;
    const std::optional<std::string> raw = ReadWholeFile(file, MaxLoadSize, error, &identity);
    if (!raw)
        throw error == std::errc::file_too_large ? TooLarge() : CannotOpen(file);
    std::string text = NormaliseLoadedText(*raw);
    if (text.size() > MaxLoadSize)
        throw TooLarge();
    return {.text = std::move(text),
            .droppedBytes = DroppedByteCount(*raw),
            .identity = identity,
            .lineEnds = LineEndsOf(*raw)};
}

FileIdentity SaveDocument(const fs::path& file, std::string_view bytes,
                          const std::function<void(SaveNotice)>& notice, SystemCalls& system) {
    // A new document gets the usual 0666 less the umask, as any editor's would.
    const ReplaceOptions options{
        .backupName = BackupName, .newFileMode = 0666, .overwriteInPlace = true, .notice = notice};
    const std::optional<FileIdentity> saved = ReplaceWholeFile(file, bytes, options, system);
    if (!saved)
        throw CannotCreate(file);
    return *saved;
}

} // namespace lintaro
