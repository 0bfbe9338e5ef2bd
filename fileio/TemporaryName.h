#pragma once

#include "fileio/SystemCalls.h"

#include <functional>
#include <optional>
#include <string>

namespace lintaro {

// Whether a name is one that CreateUnderTemporaryName makes: hidden, ".lintaro-<16 hex digits>.tmp".
bool IsTemporaryName(const std::string& name);

// Makes a new entry under a hidden name that nobody can guess (from getrandom), with `make`, which must
// create the entry exclusively and fail with EEXIST when the name is taken: another user who takes a name
// first then neither blocks the save nor gets written into. Tries another name while the name is taken.
// Returns the name made; nothing, with errno set, when `make` fails otherwise or no free name turns up.
std::optional<std::string> CreateUnderTemporaryName(const std::function<bool(const char* name)>& make);

// A temporary name of ours in an open folder, removed again when it goes out of scope unless it was
// renamed to the entry it stands in for.
class TemporaryEntry {
public:
    TemporaryEntry(SystemCalls& system, int folder, std::string name)
        : system(&system), folder(folder), name(std::move(name)) {}
    ~TemporaryEntry();
    TemporaryEntry(TemporaryEntry&& other) noexcept;
    TemporaryEntry(const TemporaryEntry&) = delete;
    TemporaryEntry& operator=(const TemporaryEntry&) = delete;
    TemporaryEntry& operator=(TemporaryEntry&&) = delete;

    // Puts the entry in place of `entry` of the same folder with one rename; the name is then gone.
    bool RenameTo(const std::string& entry);

private:
    SystemCalls* system;
    int folder;
    std::string name; // empty once renamed or moved from
};

} // namespace lintaro
