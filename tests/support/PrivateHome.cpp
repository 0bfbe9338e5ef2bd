// Linked into every test binary: before anything else runs, the configuration, cache and runtime
// folders point at a new empty folder of the binary's own, removed at exit. So no test can read or
// write the user's own settings, whether CTest or a developer starts the binary.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class PrivateHome {
public:
    PrivateHome() {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/lintaro-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort(); // better no test than one that might touch the user's files
        folder = pattern;
        for (const char* name : {"config", "cache", "runtime"}) {
            std::filesystem::create_directory(folder / name);
            std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
        }
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
        // Widget tests run headless unless asked otherwise.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ~PrivateHome() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::filesystem::path folder;
};

// Constructed before main(), so before QApplication and before any test.
const PrivateHome home;

} // namespace
