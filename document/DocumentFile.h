#pragma once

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

// Saves the bytes as the document's new content, keeping one backup generation (BackupName):
//   1. write the bytes to a temporary file in the same folder, checking every write, the flush and the
//      close; failure -> std::runtime_error("Cannot create file " + name) and nothing else changed on disk;
//   2. delete the old backup and rename the file to the backup name (both failures ignored: there may be
//      no file yet);
//   3. rename the temporary file to the file name; failure -> std::runtime_error("Cannot create file " +
//      name), after putting the backup back so that the document is still on disk.
// A document whose own name is its backup name ("*.BAK") is simply replaced; no backup remains.
// An existing document keeps its file mode; a new one gets 0666 & ~umask.
void SaveDocument(const std::filesystem::path& file, std::string_view bytes);

} // namespace lintaro
