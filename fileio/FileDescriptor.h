#pragma once

#include "fileio/SystemCalls.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lintaro {

// An open file or folder, closed through the seam when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor(SystemCalls& calls, int descriptor) : system(&calls), fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0)
            system->Close(fd); // written files are flushed before, so a failing close loses nothing
    }
    FileDescriptor(FileDescriptor&& other) noexcept : system(other.system), fd(std::exchange(other.fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }

private:
    SystemCalls* system;
    int fd;
};

// The bytes of an open regular file, read from its start, at most `limit` of them; nothing when a read
// fails.
std::optional<std::string> ReadAll(SystemCalls& system, int fd,
                                   std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max());

// Writes bytes from offset 0 on, carrying on after short writes; false when a write fails (a full disk).
bool WriteAll(SystemCalls& system, int fd, std::string_view bytes);

} // namespace lintaro
