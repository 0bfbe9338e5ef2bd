#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reading and editing the text of a profile ("INI") file, parsed by SimpleIni. Section and key names match
// without regard to case; SimpleIni drops spaces around names and values, ignores lines that have no "=",
// and stops at a NUL byte.
namespace lintaro {

// The value of key in section, or empty text when either is missing. When the key occurs more than once,
// also in a repeated section, the first one in the file wins, as for a reader scanning from the top.
std::string ProfileString(std::string_view iniText, const std::string& section, const std::string& key);

// iniText with key in section set to value: all occurrences of the key give way to one line at the place of
// the first, and a missing section is added at the end. Other sections and keys stay, and so do the comments
// that precede a section or key. The text is rewritten as "key=value" lines with LF line ends; a UTF-8
// byte-order mark stays. Nothing when SimpleIni fails (out of memory).
std::optional<std::string> WithProfileString(std::string_view iniText, const std::string& section,
                                             const std::string& key, const std::string& value);

} // namespace lintaro
