#include "settings/CompareSettings.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    // Started without HOME (a bare service environment), the password database still knows the folder.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

fs::path ConfigFolder() {
    // The XDG base-directory rules say a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute()) {
        return config;
    }
    return HomeFolder() / ".config";
}

} // namespace

fs::path DefaultSettingsFile() {
    return ConfigFolder() / "lintaro" / "LINTARO.INI";
}

} // namespace lintaro
