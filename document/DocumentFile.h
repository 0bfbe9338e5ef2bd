#pragma once

#include "fileio/SystemCalls.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lintaro {

// The open command's probe: open for reading AND writing, take the size, close. Any failure gives 0
// (an unreadable, read-only, missing file or a folder all give 0). Never throws.
std::uintmax_t ProbeFileSize(const std::filesystem::path& file) noexcept;

// Reads and normalises a document (NormaliseLoadedText). Throws std::runtime_error("Text greater than 32K")
// for a file larger than MaxLoadSize before reading anything, std::runtime_error("Cannot open file " + name)
// when it cannot be opened or read.
std::string LoadDocument(const std::filesystem::path& file);

// Saves the bytes as the document's new content with ReplaceWholeFile, keeping one backup generation
// (BackupName of the file that symbolic links lead to, beside it): a crash at any moment leaves the old or
// the new content whole under the name, and the previous backup stays until the new one replaces it. A
// backup that cannot be made is skipped. A document whose own name is its backup name ("*.BAK") is simply
// replaced; no backup remains. An existing document keeps its owner (where the user may), group and
// mode; a new one gets 0666 & ~umask. A writable document in a folder that takes no new file is written
// where it lies. Throws std::runtime_error("Cannot create file " + name), with the document and its
// backup as they were, when the document was not saved: a read-only file, a folder at the name, a full
// disk, a missing folder.
void SaveDocument(const std::filesystem::path& file, std::string_view bytes,
                  SystemCalls& system = RealSystemCalls());

} // namespace lintaro
