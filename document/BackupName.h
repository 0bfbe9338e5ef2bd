#pragma once

#include <string>
#include <string_view>

namespace lintaro {

// The name with its extension replaced by ".BAK": scanning back from the end, the first "." found before
// any "\", "/" or ":" starts the extension, which is cut off, unless it begins the name (a hidden file
// such as ".bashrc" keeps its whole name); then ".BAK" is appended.
// C:\DOCS\A.TXT -> C:\DOCS\A.BAK, C:\DOCS\README -> C:\DOCS\README.BAK, C:\V1.0\NOTES -> C:\V1.0\NOTES.BAK,
// /home/u/a.txt -> /home/u/a.BAK, /home/u/v1.0/notes -> /home/u/v1.0/notes.BAK
std::string BackupName(std::string_view fileName);

} // namespace lintaro
