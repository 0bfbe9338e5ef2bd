#include "fileio/TemporaryName.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <sys/random.h>

namespace lintaro {
namespace {

constexpr std::string_view Prefix = ".lintaro-";
constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t HexDigits = 16;
// Each try has a 2^-64 chance of meeting a name someone made on purpose or by chance: a run of names all
// taken means something else is wrong (a file system that answers EEXIST to every name).
constexpr int Tries = 100;

std::optional<std::string> RandomName() {
    std::uint64_t random = 0;
    ssize_t got = 0;
    do
        got = ::getrandom(&random, sizeof random, 0);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof random))
        return std::nullopt;
    char hex[HexDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
    return std::string(Prefix) + hex + std::string(Suffix);
}

} // namespace

bool IsTemporaryName(const std::string& name) {
    return name.size() == Prefix.size() + HexDigits + Suffix.size() && name.starts_with(Prefix) &&
           name.ends_with(Suffix) &&
           name.find_first_not_of("0123456789abcdef", Prefix.size()) == Prefix.size() + HexDigits;
}

std::optional<std::string> CreateUnderTemporaryName(const std::function<bool(const char* name)>& make) {
    for (int attempt = 0; attempt < Tries; ++attempt) {
        const std::optional<std::string> name = RandomName();
        if (!name)
            return std::nullopt;
        if (make(name->c_str()))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt; // errno is EEXIST
}

TemporaryEntry::~TemporaryEntry() {
    if (!name.empty())
        system->UnlinkAt(folder, name.c_str(), 0);
}

TemporaryEntry::TemporaryEntry(TemporaryEntry&& other) noexcept
    : system(other.system), folder(other.folder), name(std::exchange(other.name, {})) {}

bool TemporaryEntry::RenameTo(const std::string& entry) {
    if (system->RenameAt(folder, name.c_str(), folder, entry.c_str()) != 0)
        return false;
    name.clear();
    return true;
}

} // namespace lintaro
