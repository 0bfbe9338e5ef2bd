#include "document/DocumentFile.h"

#include "document/BackupName.h"
#include "document/LoadRules.h"
#include "fileio/WholeFile.h"

#include <fstream>
#include <stdexcept>

namespace lintaro {

namespace fs = std::filesystem;

namespace {

std::runtime_error CannotCreate(const fs::path& file) {
    return std::runtime_error("Cannot create file " + file.string());
}

std::runtime_error CannotOpen(const fs::path& file) {
    return std::runtime_error("Cannot open file " + file.string());
}

} // namespace

std::uintmax_t ProbeFileSize(const fs::path& file) noexcept {
    try {
        std::fstream probe(file, std::ios::in | std::ios::out | std::ios::binary);
        if (!probe)
            return 0;
        probe.seekg(0, std::ios::end);
        const std::streamoff end = probe.tellg();
        return end > 0 ? static_cast<std::uintmax_t>(end) : 0;
    } catch (...) {
        return 0;
    }
}

std::string LoadDocument(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw CannotOpen(file);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw CannotOpen(file);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        throw CannotOpen(file);
    if (size > MaxLoadSize)
        throw std::runtime_error("Text greater than 32K");

    // One byte more than allowed, so that a file that grew since the size check is still refused.
    std::string raw(MaxLoadSize + 1, '\0');
    in.read(raw.data(), static_cast<std::streamsize>(raw.size()));
    if (in.bad())
        throw CannotOpen(file);
    raw.resize(static_cast<std::size_t>(in.gcount()));
    if (raw.size() > MaxLoadSize)
        throw std::runtime_error("Text greater than 32K");
    return NormaliseLoadedText(raw);
}

void SaveDocument(const fs::path& file, std::string_view bytes, SystemCalls& system) {
    // A new document gets the usual 0666 less the umask, as any editor's would.
    const ReplaceOptions options{.backupName = BackupName, .newFileMode = 0666, .overwriteInPlace = true};
    if (!ReplaceWholeFile(file, bytes, options, system))
        throw CannotCreate(file);
}

} // namespace lintaro
