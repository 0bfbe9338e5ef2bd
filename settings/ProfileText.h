#pragma once

#include <string>
#include <string_view>

// Reading and editing the text of a profile ("INI") file line by line, by one set of rules for both:
// - Lines end at CR LF, LF or a lone CR. A NUL byte ends the text; a UTF-8 byte-order mark at its start is
//   passed over.
// - A line whose first non-blank character is "[" heads a section named by the text up to the first "]",
//   blanks (spaces and tabs) around it dropped; without a "]" it heads a section that no name matches.
// - A line whose first non-blank character is ";" or "#" is a comment.
// - Any other line with an "=" after a non-blank name is a key: the name before the first "=", the value
//   after it, blanks around each dropped. Other lines are ignored.
// - Section and key names match without regard to (ASCII) case. When a key occurs more than once, also in a
//   repeated section, the first one in the text wins.
namespace lintaro {

// The value of key in section, or empty text when either is missing.
std::string_view ProfileString(std::string_view iniText, std::string_view section, std::string_view key);

// iniText with key in section set to value, every other byte as it was. The value of the key's first line is
// replaced; a missing key gets a line after the last key line of the first such section (or after its
// header), and a missing section goes with the key to the end of the text. New lines end the way the line
// before them does, or else like the first line of the text; LF in a text without line breaks.
std::string WithProfileString(std::string_view iniText, std::string_view section, std::string_view key,
                              std::string_view value);

} // namespace lintaro
