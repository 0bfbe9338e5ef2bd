#include "settings/CompareSettings.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

// path when it is absolute, else the empty path: a relative one would depend on where the program started.
fs::path AbsoluteOrNone(const char* path) {
    return path != nullptr && fs::path(path).is_absolute() ? fs::path(path) : fs::path();
}

fs::path HomeFolder() {
    if (fs::path home = AbsoluteOrNone(std::getenv("HOME")); !home.empty())
        return home;
    // Started without HOME (a bare service environment), the password database still knows the folder.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? AbsoluteOrNone(entry->pw_dir) : fs::path();
}

fs::path ConfigFolder() {
    // The XDG base-directory rules say a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (fs::path config = AbsoluteOrNone(std::getenv("XDG_CONFIG_HOME")); !config.empty())
        return config;
    const fs::path home = HomeFolder();
    return home.empty() ? home : home / ".config";
}

} // namespace

fs::path DefaultSettingsFile() {
    const fs::path config = ConfigFolder();
    return config.empty() ? config : config / "lintaro" / "LINTARO.INI";
}

} // namespace lintaro
