#pragma once

#include "fileio/FileIdentity.h"
#include "fileio/SystemCalls.h"

#include <optional>
#include <string>
#include <string_view>

namespace lintaro {

// The last resort for a writable file in a folder that takes no new file (a folder of another user's):
// writes the bytes over the file where it lies, cuts it to their length and flushes it. Not safe against a
// crash, and no backup can be made there. Returns the identity of the file as written. When a step fails,
// the previous bytes are put back and the result is nothing; a file that cannot be read as well is left
// alone, as nothing could be put back.
std::optional<FileIdentity> OverwriteInPlace(SystemCalls& system, int folder, const std::string& entry,
                                             std::string_view bytes);

} // namespace lintaro
