#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Reading and replacing small files as a whole, so that they are never seen half-written.
namespace lintaro {

// The bytes of a regular file (symbolic links followed). Nothing, with the reason in error, when the file
// does not exist (std::errc::no_such_file_or_directory), is no regular file or cannot be read. Something
// other than a file in its place (a FIFO, a device) is refused without blocking.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::error_code& error);

// Replaces file with bytes: they go to a temporary file in the same folder, which is flushed to disk and then
// renamed over file, so that a crash or a full disk leaves either the old or the new file, whole. A symbolic
// link is followed, so it stays a link; an existing file keeps its permissions, a new one is private to its
// user. Returns false, with file as it was and no temporary file left, when any step fails.
bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace lintaro
