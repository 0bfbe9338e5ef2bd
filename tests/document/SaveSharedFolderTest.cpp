// Saving where other users have a hand: links and backups they planted in a shared folder, and a file
// the saving user shares with them through its group. The other users are made up (uid 5000 and on), so
// these tests need root.
#include "document/DocumentFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Other = 5000;

std::string SaveError(const fs::path& file, std::string_view bytes,
                      const std::function<void(SaveNotice)>& notice = {}) {
    try {
        SaveDocument(file, bytes, notice);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "saved";
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void WriteTo(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

struct stat LinkStatus(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status;
}

class SaveSharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make files of other users";
    }

    TemporaryFolder temporary{MemoryFolder()};
    const fs::path folder = temporary.Path();
};

// As the kernel does (fs.protected_symlinks): in a folder anyone may write in and only owners may delete
// from (sticky, as /tmp), a link is followed only when it belongs to the folder's owner or to the user
// who saves. Another user's link there could lead a save of root's into any file on the system.
TEST_F(SaveSharedFolderTest, ALinkPlantedInAStickyFolderIsNotWrittenThrough) {
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder of root's", 01777, 0, Other, false},
        {"our own link in a sticky folder", 01777, 0, 0, true},
        {"the folder owner's link in a sticky folder", 01777, Other, Other, true},
        {"another user's link in a folder without the sticky bit", 0777, 0, Other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder / "shared");
        fs::remove_all(folder / "private");
        fs::create_directory(folder / "private");
        const fs::path target = temporary.Write("private/target.txt", "root's own file");
        const fs::path shared = folder / "shared";
        fs::create_directory(shared);
        const fs::path link = shared / "link.txt";
        fs::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);

        // The editor's check for changes on disk sees the same: no file there that it could save over.
        EXPECT_EQ(CurrentIdentity(link).has_value(), c.followed);
        const std::string result = SaveError(link, "written through the link");

        EXPECT_TRUE(fs::is_symlink(link));
        if (c.followed) {
            EXPECT_EQ(result, "saved");
            EXPECT_EQ(ReadBytes(target), "written through the link");
        } else {
            EXPECT_EQ(result, "Cannot create file " + link.string());
            EXPECT_EQ(ReadBytes(target), "root's own file");
            EXPECT_EQ(Entries(folder / "private"), std::set<std::string>{"target.txt"});
        }
        EXPECT_EQ(Entries(shared), std::set<std::string>{"link.txt"});
    }
}

// A ".BAK" that is not ours to replace (another user's file, a link, a FIFO) is neither written into nor
// renamed over: the document is saved without a backup.
TEST_F(SaveSharedFolderTest, ABackupNameHeldByAnotherUserIsLeftAlone) {
    const fs::path backup = folder / "a.BAK";
    const fs::path secret = folder / "secret";
    struct Case {
        const char* what;
        void (*make)(const fs::path& backup, const fs::path& secret);
    };
    const Case cases[] = {
        {"another user's file",
         [](const fs::path& backup, const fs::path&) {
             WriteTo(backup, "theirs");
             ASSERT_EQ(::chown(backup.c_str(), Other, Other), 0);
         }},
        {"a link to a file of root's",
         [](const fs::path& backup, const fs::path& secret) { fs::create_symlink(secret, backup); }},
        {"a FIFO",
         [](const fs::path& backup, const fs::path&) { ASSERT_EQ(::mkfifo(backup.c_str(), 0666), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        const fs::path document = temporary.Write("a.txt", "old");
        temporary.Write("secret", "root's secret");
        c.make(backup, secret);
        const struct stat before = LinkStatus(backup);

        std::vector<SaveNotice> notices;
        EXPECT_EQ(SaveError(document, "new", [&](SaveNotice notice) { notices.push_back(notice); }), "saved");
        EXPECT_EQ(notices, std::vector{SaveNotice::NoBackup});

        EXPECT_EQ(ReadBytes(document), "new");
        const struct stat after = LinkStatus(backup);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(ReadBytes(secret), "root's secret");
        if (S_ISREG(after.st_mode)) {
            EXPECT_EQ(ReadBytes(backup), "theirs");
        }
        EXPECT_EQ(Entries(folder), (std::set<std::string>{"a.BAK", "a.txt", "secret"}));
    }
}

// A file shared through its group, saved by another member of the group who may not give files away:
// the new file is theirs, but it stays in the group, so that the others can still write it.
TEST_F(SaveSharedFolderTest, AGroupMemberWhoSavesASharedFileKeepsItsGroup) {
    constexpr gid_t Shared = 5000;
    constexpr uid_t Author = 5001;
    constexpr uid_t Member = 5002;
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0); // no set-group-ID bit: new files get the maker's group
    const fs::path document = temporary.Write("a.txt", "written by its author");
    ASSERT_EQ(::chown(document.c_str(), Author, Shared), 0);
    ASSERT_EQ(::chmod(document.c_str(), 0664), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {Shared};
        if (::setgroups(1, groups) != 0 || ::setgid(Member) != 0 || ::setuid(Member) != 0)
            ::_exit(3);
        ::_exit(SaveError(document, "changed by another member") == "saved" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(ReadBytes(document), "changed by another member");
    for (const fs::path& file : {document, folder / "a.BAK"}) {
        const struct stat saved = LinkStatus(file);
        EXPECT_EQ(saved.st_gid, Shared) << file;
        EXPECT_EQ(saved.st_mode & 07777, 0664u) << file;
    }
}

} // namespace
} // namespace lintaro
