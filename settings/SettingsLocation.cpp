#include "settings/CompareSettings.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteFolder(const char* path) {
    if (path != nullptr && fs::path(path).is_absolute()) {
        return fs::path(path);
    }
    return std::nullopt;
}

std::optional<fs::path> HomeFolder() {
    if (const std::optional<fs::path> home = AbsoluteFolder(std::getenv("HOME"))) {
        return home;
    }
    // Started without HOME (a bare service environment), the password database still knows the folder.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? AbsoluteFolder(entry->pw_dir) : std::nullopt;
}

std::optional<fs::path> ConfigFolder() {
    // The XDG base-directory rules say a relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const std::optional<fs::path> config = AbsoluteFolder(std::getenv("XDG_CONFIG_HOME"))) {
        return config;
    }
    const std::optional<fs::path> home = HomeFolder();
    return home ? std::optional(*home / ".config") : std::nullopt;
}

} // namespace

std::optional<fs::path> DefaultSettingsFile() {
    const std::optional<fs::path> config = ConfigFolder();
    return config ? std::optional(*config / "lintaro" / "LINTARO.INI") : std::nullopt;
}

} // namespace lintaro
