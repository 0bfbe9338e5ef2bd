#pragma once

#include "fileio/FileDescriptor.h"
#include "fileio/TemporaryName.h"

#include <optional>
#include <string_view>

#include <sys/stat.h>

namespace lintaro {

// A file being made in a folder to take the place of one of its entries. Where the system allows it, it
// has no name at all until it is whole and flushed (O_TMPFILE), so that a crash while it is written
// leaves nothing behind; elsewhere it is made under a temporary name (CreateUnderTemporaryName), private
// to its user until it has its mode. Its temporary name is removed again unless it was renamed.
class NewFile {
public:
    enum class Kind { Unnamed, Named };

    // Creates the file in the open folder with `mode` less the umask: unnamed where the file system
    // allows it (Kind::Unnamed), or else under a temporary name. Nothing, with errno set, when no file can
    // be made there.
    static std::optional<NewFile> Create(SystemCalls& system, int folder, mode_t mode, Kind kind);

    int Get() const { return fd.Get(); }
    // Gives the file the owner, group and mode of `old` (when there is one) before anything is written,
    // then writes the whole content and flushes it to disk.
    bool Fill(std::string_view bytes, const struct stat* old);
    // Gives an unnamed file its temporary name; false when it cannot have one (no /proc to link it from).
    bool Name();
    // The temporary name, to rename to the entry (after Name()).
    TemporaryEntry& Entry() { return *name; }

private:
    NewFile(SystemCalls& system, int folder, int fd, std::optional<TemporaryEntry> name)
        : system(&system), folder(folder), fd(system, fd), name(std::move(name)) {}
    bool TakeOwnerAndMode(const struct stat& old);

    SystemCalls* system;
    int folder;
    FileDescriptor fd;
    std::optional<TemporaryEntry> name; // none while unnamed
};

// A new file of `mode` in the open folder with the content `bytes`, flushed and under a temporary name,
// ready to be renamed: `file` as it is when it can be named, or else the content written again to a file
// made under a name. With `old`, the file takes its owner, group and mode before its first byte.
std::optional<NewFile> WrittenAndNamed(NewFile file, SystemCalls& system, int folder, mode_t mode,
                                       std::string_view bytes, const struct stat* old);

} // namespace lintaro
