#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// An empty folder of its own for each test, removed with everything in it afterwards.
class TemporaryFolder {
public:
    // In `parent`, the system's temporary folder by default.
    explicit TemporaryFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes bytes to name inside the folder and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);

// A folder in memory (/dev/shm) for tests that flush files to disk many times, where flushing is not what
// they check; the system's temporary folder where there is none.
std::filesystem::path MemoryFolder();
