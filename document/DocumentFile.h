#pragma once

#include "document/LoadRules.h"
#include "fileio/FileIdentity.h"
#include "fileio/SystemCalls.h"
#include "fileio/WholeFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lintaro {

// The open command's probe: the size of a regular file that this user may write, taken from the file
// opened for reading only (never for writing: that would tell every program watching the file that it
// was written, and could set a device going) and without blocking. Whether the user may write it comes
// from its mode: the owner's, group's or others' write bit as they apply to this user, any write bit for
// root (a file without one is read-only for root too). Anything else gives 0: a read-only, unreadable or
// missing file, a folder, a FIFO, a device. Never throws.
std::uintmax_t ProbeFileSize(const std::filesystem::path& file) noexcept;

struct LoadedDocument {
    std::string text; // NormaliseLoadedText of the file's bytes: CR LF line breaks, up to the first NUL
    std::size_t droppedBytes; // the bytes left out from that NUL to the end of the file (0: none)
    FileIdentity identity;    // the file as it was read, to tell later whether someone else changed it
    LineEnds lineEnds;        // the file's own line ends, before they became CR LF
};

// Reads and normalises a document. Opens only a regular file (symbolic links followed), for reading and
// without blocking, and checks what it opened, so that a FIFO put at the name cannot hang the program.
// Throws std::runtime_error("Text greater than 32K") for a file larger than MaxLoadSize (before reading
// anything) or whose text would be (a lone LF or CR becomes two bytes), std::runtime_error("Cannot open
// file " + name) when it cannot be opened or read or is no regular file.
LoadedDocument LoadDocument(const std::filesystem::path& file);

// Saves the bytes as the document's new content with ReplaceWholeFile, keeping one backup generation
// (BackupName of the file that symbolic links lead to, beside it): a crash at any moment leaves the old or
// the new content whole under the name, and a save that fails leaves the document and its backup as they
// were. A document whose own name is its backup name ("*.BAK") is simply replaced. An existing document
// keeps its owner (where the user may), group (where the user belongs to it) and mode; a new one gets
// 0666 & ~umask. A writable document in a folder whose permissions refuse new files is written where it
// lies. `notice` (if any) hears SaveNotice::InPlace before such a save writes anything, and
// SaveNotice::NoBackup after a save of an existing document that kept no backup (the name is not ours to
// replace, too long, a full disk, a "*.BAK" document). Returns the identity of the file now under the
// name. Throws std::runtime_error("Cannot create file " + name), with the document and its backup as they
// were, when the document was not saved: a read-only file, a folder at the name, a link another user
// planted in a sticky folder, a full disk, a missing folder.
FileIdentity SaveDocument(const std::filesystem::path& file, std::string_view bytes,
                          const std::function<void(SaveNotice)>& notice = {},
                          SystemCalls& system = RealSystemCalls());

} // namespace lintaro
