#pragma once

#include "fileio/FileIdentity.h"
#include "fileio/SystemCalls.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

// Reading and replacing small files as a whole, so that they are never seen half-written.
namespace lintaro {

// The bytes of a regular file (symbolic links followed) of at most maxSize bytes. Nothing, with the reason in
// error, when the file does not exist (std::errc::no_such_file_or_directory), is larger
// (std::errc::file_too_large), is no regular file or cannot be read. Something other than a file in its
// place (a FIFO, a device) is refused without blocking. The size is checked before reading and no more than
// maxSize + 1 bytes are ever read, so a huge or growing file costs neither time nor memory. With
// `identity`, it is set to that of the file read (from the open file itself, not from its name).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxSize,
                                         std::error_code& error, FileIdentity* identity = nullptr);

// What a replace tells on its way about the backup that it was asked for.
enum class SaveNotice {
    NoBackup, // the file was replaced, but no backup of its previous version could be kept
    InPlace,  // the file is about to be written where it lies, with no backup (told before its first byte)
};

struct ReplaceOptions {
    // Names the backup of the previous version from the path of the file that is replaced (after symbolic
    // links), in the same folder; no backup when it gives that path itself or when there is no function.
    std::string (*backupName)(std::string_view file) = nullptr;
    // The mode of a file that does not exist yet, less the umask.
    mode_t newFileMode = 0600;
    // Whether a writable file in a folder that takes no new file is overwritten where it lies.
    bool overwriteInPlace = false;
    // Called with each SaveNotice that applies; none when there is no function.
    std::function<void(SaveNotice)> notice;
};

// Replaces file with bytes so that a crash, a power cut or a full disk leaves either the old or the new
// file under its name, whole:
//   - symbolic links are followed (also a chain of them) where the kernel would follow them (FollowLinks),
//     so that the file they lead to is replaced and they stay links;
//   - the new file is written and flushed in the same folder, with no name until it is whole where the
//     file system allows it, with the owner (where the user may change it), group (where the user
//     belongs to it) and mode of the old file before its first byte; then it gets an unpredictable
//     temporary name (written again to a file made under such a name where an unnamed file cannot be
//     named, as without /proc);
//   - only then is the backup, if asked for, prepared under a temporary name of its own (PrepareBackup),
//     without taking the name from the file;
//   - one rename puts the new file in place, a second one the backup, and the folder is flushed so that
//     the renames survive a power cut.
// A file that is read-only (no write bit at all counts as read-only even for root), or something other
// than a regular file at the name, is never replaced. A file in a folder that refuses new files by its
// permissions is overwritten in place if options.overwriteInPlace says so; any other failure to make the
// new file fails the replace. Returns the identity of the file now under the name; nothing, with the
// file and its backup as they were and no file of ours left in the folder, when the file was not
// replaced. A crash can leave a temporary name of ours (".lintaro-<random>.tmp"), holding a whole new
// version or a second name of the previous one, which nothing removes but the user: no later save can
// tell it from one that another save is using right then.
std::optional<FileIdentity> ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes,
                                             const ReplaceOptions& options = {},
                                             SystemCalls& system = RealSystemCalls());

} // namespace lintaro
