/*
 * Checks BackupName against a table of names: only the extension after the last dot of the last
 * name becomes ".BAK", a name without one gains ".BAK", and dots in folder names or a leading dot
 * are kept.
 */
#include "document/BackupName.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

TEST(BackupName, ReplacesOnlyTheExtensionOfTheLastNameWithBak) {
    // "a.tar.gz" loses only ".gz", "name." has its empty extension replaced, and ".config.old"
    // becomes ".config.BAK".
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\DOCS\A.TXT)", R"(C:\DOCS\A.BAK)"},
        {R"(C:\DOCS\README)", R"(C:\DOCS\README.BAK)"},
        {R"(C:\V1.0\NOTES)", R"(C:\V1.0\NOTES.BAK)"},
        {"C:NAME.TXT", "C:NAME.BAK"},
        {"C:NAME", "C:NAME.BAK"},
        {"/home/u/v1.0:notes", "/home/u/v1.0:notes.BAK"},
        {"/home/u/a.txt", "/home/u/a.BAK"},
        {"/home/u/v1.0/notes", "/home/u/v1.0/notes.BAK"},
        {"/home/u/a.tar.gz", "/home/u/a.tar.BAK"},
        {"/home/u/name.", "/home/u/name.BAK"},
        {"/home/u/old.BAK", "/home/u/old.BAK"},
        {"notes.txt", "notes.BAK"},
        {"/home/u/.bashrc", "/home/u/.bashrc.BAK"},
        {"/home/u/.config.old", "/home/u/.config.BAK"},
        {".profile", ".profile.BAK"},
        {R"(C:\.HIDDEN)", R"(C:\.HIDDEN.BAK)"},
    };
    // EXPECT_EQ goes on after a failure, so the streamed name tells which cases failed.
    for (const auto& [name, backup] : cases)
        EXPECT_EQ(BackupName(name), backup) << "for " << name;
}

} // namespace
} // namespace lintaro
