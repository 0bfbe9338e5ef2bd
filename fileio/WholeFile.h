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

// Writes bytes to a new file in the folder of `file`, created exclusively under a short name of its own,
// flushed to disk and closed, ready to be renamed over `file`. It takes the permissions of an existing
// `file`, otherwise `newFileMode` less the umask. Returns its path, or nothing (and no file left) when any
// step fails, a short write on a full disk included.
std::optional<std::filesystem::path> WriteTemporaryBeside(const std::filesystem::path& file,
                                                          std::string_view bytes,
                                                          std::filesystem::perms newFileMode);

// Replaces file with bytes through WriteTemporaryBeside and a rename, so that a crash or a full disk leaves
// either the old or the new file, whole. A symbolic link is followed, so it stays a link; a new file is
// private to its user. Returns false, with file as it was and no temporary file left, when any step fails.
bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace lintaro
