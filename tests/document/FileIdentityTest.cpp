// What the editor remembers of the file it loaded or saved, to tell before the next save whether another
// program changed, replaced or deleted it since.
#include "document/DocumentFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
};

TEST_F(FileIdentityTest, LoadAndSaveGiveTheIdentityTheFileHasOnDisk) {
    const fs::path file = temporary.Write("a.txt", "loaded");
    const FileIdentity loaded = LoadDocument(file).identity;
    EXPECT_EQ(CurrentIdentity(file), loaded);
    EXPECT_EQ(loaded.size, 6u);

    const FileIdentity saved = SaveDocument(file, "saved text");
    EXPECT_EQ(CurrentIdentity(file), saved);
    EXPECT_EQ(LoadDocument(file).identity, saved);
    EXPECT_EQ(saved.size, 10u);
    EXPECT_NE(saved, loaded); // a new file took the name

    // Through a link: the file the link leads to.
    fs::create_symlink("a.txt", folder / "link.txt");
    EXPECT_EQ(CurrentIdentity(folder / "link.txt"), saved);
    const FileIdentity throughLink = SaveDocument(folder / "link.txt", "through the link");
    EXPECT_EQ(CurrentIdentity(file), throughLink);
}

TEST_F(FileIdentityTest, WhatAnotherProgramDoesToTheFileChangesItsIdentity) {
    const fs::path file = folder / "a.txt";
    const fs::path other = folder / "other.txt";
    struct Case {
        const char* what;
        void (*change)(const fs::path& file, const fs::path& other);
    };
    const Case cases[] = {
        {"written in place, same size",
         [](const fs::path& file, const fs::path&) {
             std::fstream(file, std::ios::in | std::ios::out) << "X";
         }},
        {"grown",
         [](const fs::path& file, const fs::path&) { std::ofstream(file, std::ios::app) << "more"; }},
        // The inode tells (only a program that writes the same number of bytes where they lie and sets the
        // time back goes unseen).
        {"replaced by a file of the same size and time",
         [](const fs::path& file, const fs::path& other) {
             struct stat before {};
             ::stat(file.c_str(), &before);
             std::ofstream(other) << "saved";
             const timespec times[] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, other.c_str(), times, 0);
             fs::rename(other, file);
         }},
        {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }},
        {"the name now a link to another file",
         [](const fs::path& file, const fs::path& other) {
             std::ofstream(other) << "saved";
             fs::remove(file);
             fs::create_symlink(other.filename(), file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(other);
        fs::remove(file);
        const FileIdentity saved = SaveDocument(file, "saved");
        ASSERT_EQ(CurrentIdentity(file), saved);
        c.change(file, other);
        EXPECT_NE(CurrentIdentity(file), std::optional(saved));
    }
}

TEST_F(FileIdentityTest, NothingIsThereWhenTheNameLeadsNowhere) {
    fs::create_symlink("missing.txt", folder / "dangling");
    fs::create_symlink("loop", folder / "loop");
    for (const fs::path& name : {folder / "missing.txt", folder / "dangling", folder / "loop"}) {
        EXPECT_EQ(CurrentIdentity(name), std::nullopt) << name;
    }
}

} // namespace
} // namespace lintaro
