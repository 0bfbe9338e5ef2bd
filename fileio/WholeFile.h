#pragma once

#include "fileio/SystemCalls.h"

#include <cstdint>
#include <filesystem>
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
// maxSize + 1 bytes are ever read, so a huge or growing file costs neither time nor memory.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxSize,
                                         std::error_code& error);

struct ReplaceOptions {
    // Names the backup of the previous version from the path of the file that is replaced (after symbolic
    // links), in the same folder; no backup when it gives that path itself or when there is no function.
    std::string (*backupName)(std::string_view file) = nullptr;
    // The mode of a file that does not exist yet, less the umask.
    mode_t newFileMode = 0600;
    // Whether a writable file in a folder that takes no new file is overwritten where it lies.
    bool overwriteInPlace = false;
};

// Replaces file with bytes so that a crash, a power cut or a full disk leaves either the old or the new
// file under its name, whole:
//   - symbolic links are followed (also a chain of them), so that the file they lead to is replaced and
//     they stay links;
//   - the new file is written and flushed in the same folder, with no name until it is whole where the
//     file system allows it, with the owner, group and mode of the old file (the owner only where the
//     user may change it) before its first byte;
//   - the backup, if asked for, is made without taking the name from the file (KeepBackup);
//   - one rename puts the new file in place, and the folder is flushed so that the rename survives a
//     power cut.
// A file that is read-only (no write bit at all counts as read-only even for root), or something other
// than a regular file at the name, is never replaced. Returns false, with the file as it was and no file
// of ours left in the folder, when the file was not replaced.
bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes,
                      const ReplaceOptions& options = {}, SystemCalls& system = RealSystemCalls());

} // namespace lintaro
