#pragma once

#include "fileio/FileDescriptor.h"

#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace lintaro {

// The temporary name under which the next content of `name` is put in its folder before it is renamed to
// `name`. Short (a long name must not push it past the length limit), the same for the same name, so that
// the next save of a file clears what a crash left of an earlier one, and starting with a dot.
std::string TemporaryNameFor(std::string_view name);

// A file being made in a folder to replace one of its entries. Where the system allows it, it has no name
// at all until it is whole and flushed (O_TMPFILE), so that a crash leaves nothing behind; elsewhere it
// is made under its temporary name, private to its user. Whatever name it got is removed again unless it
// was renamed to its entry.
class NewFile {
public:
    // Creates the file for `entry` of the open folder, with `mode` less the umask. Nothing when no file
    // can be made there.
    static std::optional<NewFile> Create(SystemCalls& system, int folder, std::string entry, mode_t mode);
    ~NewFile();
    NewFile(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    NewFile& operator=(NewFile&&) = delete;

    int Get() const { return fd_.Get(); }
    // Gives the file the owner, group and mode of the file it replaces, before anything is written (the
    // owner only where the user may: root saving another user's file).
    bool TakeOwnerAndMode(const struct stat& old);
    // Writes the whole content and flushes it to disk.
    bool Write(std::string_view bytes);
    // Puts the flushed file in place of its entry with one rename; false, with the entry as it was, when
    // any step fails.
    bool Replace();

private:
    NewFile(SystemCalls& system, int folder, std::string entry, int fd, bool named);
    // Gives an unnamed file its temporary name.
    bool Name();

    SystemCalls* system_;
    int folder_;
    std::string entry_;
    std::string temporary_;
    FileDescriptor fd_;
    bool named_;
};

} // namespace lintaro
