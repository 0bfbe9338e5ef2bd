#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace lintaro {

// The bytes of a regular file (symbolic links followed) of at most maxSize bytes. Nothing, with the reason in
// error, when the file does not exist (std::errc::no_such_file_or_directory), is larger
// (std::errc::file_too_large), is no regular file or cannot be read. The size is checked before reading, and
// no more than maxSize + 1 bytes are ever read, so a huge or growing file costs no time and no memory.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxSize,
                                         std::error_code& error);

} // namespace lintaro
