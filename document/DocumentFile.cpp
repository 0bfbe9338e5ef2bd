#include "document/DocumentFile.h"

#include "document/BackupName.h"
#include "document/LoadRules.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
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

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct TemporaryFile {
    fs::path path;
    FileHandle stream;
};

// A new file in the document's folder, created exclusively so that nothing already there is overwritten.
// Its name does not derive from the document's, so it never exceeds the name length limit.
TemporaryFile CreateTemporaryBeside(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const auto seed =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned long long attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = folder / (".lintaro-" + std::to_string(seed + attempt) + ".tmp");
        if (FileHandle stream{std::fopen(candidate.c_str(), "wbx")})
            return {std::move(candidate), std::move(stream)};
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Writes, flushes and closes; a short write (a full disk) or a failing close counts as failure.
bool WriteAndClose(FileHandle stream, std::string_view bytes) {
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size() &&
                         std::fflush(stream.get()) == 0;
    return std::fclose(stream.release()) == 0 && written;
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

void SaveDocument(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    const fs::file_status existing = fs::status(file, error);
    // Renaming a folder out of the way to save a file in its place would lose the folder.
    if (fs::is_directory(existing))
        throw CannotCreate(file);

    TemporaryFile temporary = CreateTemporaryBeside(file);
    if (!temporary.stream)
        throw CannotCreate(file);
    if (!WriteAndClose(std::move(temporary.stream), bytes)) {
        fs::remove(temporary.path, error);
        throw CannotCreate(file);
    }
    if (fs::is_regular_file(existing))
        fs::permissions(temporary.path, existing.permissions(), error);

    const std::string name = file.string();
    const fs::path backup = BackupName(name);
    bool movedToBackup = false;
    // A "*.BAK" document is its own backup: it is replaced by the rename below and no backup remains.
    if (backup.string() != name) {
        if (!fs::is_directory(backup, error))
            fs::remove(backup, error);
        fs::rename(file, backup, error);
        movedToBackup = !error;
    }

    fs::rename(temporary.path, file, error);
    if (error) {
        if (movedToBackup)
            fs::rename(backup, file, error);
        fs::remove(temporary.path, error);
        throw CannotCreate(file);
    }
}

} // namespace lintaro
