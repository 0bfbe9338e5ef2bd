// Saving under failures and crashes: a failure made at each system call of a save in turn, and the process
// ended just before each of them, on every way a save can go (unnamed or named new file, an unnamed one
// that cannot be named without /proc, backup linked or copied, written in place). Whatever happens, the
// document and its backup are whole, old or new, and a save that fails leaves both as they were.
#include "document/DocumentFile.h"

#include "FailingSystemCalls.h"
#include "fileio/TemporaryName.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

const std::string Older = "the version before the last save\r\n";
const std::string Old = "the document as it is on disk\r\nsecond line\r\n";
const std::string New = "the document as edited, longer than before\r\nsecond line\r\nthird line\r\n";
const std::string Next = "the next save";

// How the system lets a save go.
struct Route {
    const char* what;
    bool noUnnamedFiles;
    bool noHardLinks;
    bool noProc;
    bool noNewFiles;

    void Apply(FailingSystemCalls& system) const {
        system.noUnnamedFiles = noUnnamedFiles;
        system.noHardLinks = noHardLinks;
        system.noProc = noProc;
        system.noNewFiles = noNewFiles;
    }
};

// Writing in place comes last: a crash there can leave a part of the text, which is why it is the last
// resort.
const Route Routes[] = {
    {"unnamed new file, backup hard-linked", false, false, false, false},
    {"named new file (no O_TMPFILE)", true, false, false, false},
    {"backup copied (no hard links)", false, true, false, false},
    {"named new file, backup copied", true, true, false, false},
    {"unnamed new file that cannot be named (no /proc), written again under a name", false, false, true,
     false},
    {"no /proc and no hard links: both files written again under a name", false, true, true, false},
    {"written in place (no new file in the folder)", false, false, false, true},
};
const std::span<const Route> CrashRoutes = std::span(Routes).first(std::size(Routes) - 1);

// What is there before the save.
enum class Start { Document, NewDocument, DocumentThroughLink };

const std::pair<const char*, Start> Starts[] = {
    {"a document with an older backup", Start::Document},
    {"no document yet", Start::NewDocument},
    {"a document with an older backup, saved through a symbolic link", Start::DocumentThroughLink},
};

class SaveFaultTest : public ::testing::Test {
protected:
    fs::path Document() const { return folder / "a.txt"; }
    fs::path Backup() const { return folder / "a.BAK"; }

    // Sets up the start and returns the name the save is given.
    fs::path Prepare(Start start) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (start == Start::NewDocument)
            return Document();
        temporary.Write("work/a.txt", Old);
        temporary.Write("work/a.BAK", Older);
        fs::permissions(Document(), fs::perms(0640));
        if (start == Start::Document)
            return Document();
        fs::create_symlink("a.txt", folder / "link.txt");
        return folder / "link.txt";
    }

    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The names a start leaves in the folder once saved.
    static std::set<std::string> SavedEntries(Start start) {
        switch (start) {
        case Start::Document:
            return {"a.BAK", "a.txt"};
        case Start::NewDocument:
            return {"a.txt"};
        case Start::DocumentThroughLink:
            return {"a.BAK", "a.txt", "link.txt"};
        }
        return {};
    }

    // The document is whole under its name, old or new, its backup too, and a link stays a link. A save
    // that failed left the backup as it was.
    void ExpectWhole(Start start, const Route& route, bool failed = false) const {
        if (start == Start::NewDocument) {
            if (fs::exists(Document())) {
                EXPECT_EQ(ReadBytes(Document()), New);
            }
            EXPECT_FALSE(fs::exists(Backup()));
            return;
        }
        const std::string document = ReadBytes(Document());
        EXPECT_TRUE(document == Old || document == New) << document;
        if (document == New) {
            EXPECT_EQ(fs::status(Document()).permissions(), fs::perms(0640));
        }
        const std::string backup = ReadBytes(Backup());
        if (route.noNewFiles || failed) {
            EXPECT_EQ(backup, Older); // no backup can be made where no file can be made
        } else {
            EXPECT_TRUE(backup == Older || backup == Old) << backup;
        }
        if (start == Start::DocumentThroughLink) {
            EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
            EXPECT_EQ(fs::read_symlink(folder / "link.txt"), "a.txt");
        }
    }

    bool Saved(Start start) const {
        return start == Start::NewDocument ? fs::exists(Document()) : ReadBytes(Document()) == New;
    }

    // An undisturbed save after whatever happened works and leaves nothing else behind.
    void ExpectNextSaveClean(Start start, const fs::path& name) const {
        const std::string before = fs::exists(Document()) ? ReadBytes(Document()) : std::string();
        SaveDocument(name, Next);
        EXPECT_EQ(ReadBytes(Document()), Next);
        if (!before.empty() && start != Start::NewDocument) {
            EXPECT_EQ(ReadBytes(Backup()), before);
        }
        std::set<std::string> expected = SavedEntries(start);
        if (!before.empty())
            expected.insert("a.BAK");
        EXPECT_EQ(Entries(), expected);
    }

    // Hundreds of saves, each flushing to disk: in memory they take a moment.
    TemporaryFolder temporary{MemoryFolder()};
    const fs::path folder = temporary.Path() / "work";
};

std::string Log(const FailingSystemCalls& system) {
    std::string text;
    for (const std::string& entry : system.log)
        text += "\n  " + entry;
    return text;
}

TEST_F(SaveFaultTest, AFailureAtAnyCallLeavesTheDocumentWholeAndIsReportedExactlyWhenNotSaved) {
    for (const Route& route : Routes) {
        for (const auto& [what, start] : Starts) {
            int failAt = 1;
            for (;; ++failAt) {
                const fs::path name = Prepare(start);
                FailingSystemCalls system;
                system.failAt = failAt;
                route.Apply(system);
                std::vector<SaveNotice> notices;
                std::size_t callsBeforeNotice = 0; // before the InPlace notice
                bool reported = false;
                try {
                    SaveDocument(
                        name, New,
                        [&](SaveNotice notice) {
                            notices.push_back(notice);
                            if (notice == SaveNotice::InPlace)
                                callsBeforeNotice = system.log.size();
                        },
                        system);
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(error.what(), "Cannot create file " + name.string());
                    reported = true;
                }
                SCOPED_TRACE(std::string(route.what) + ", " + what + ", call " + std::to_string(failAt) +
                             " fails; calls made:" + Log(system));
                ExpectWhole(start, route, reported);
                EXPECT_EQ(reported, !Saved(start));
                // The user hears of a missing backup exactly when a save of a document kept none, and of
                // a save in place before its first byte (unless it failed before it got that far).
                std::vector<SaveNotice> told;
                if (start == Start::NewDocument)
                    told = {};
                else if (route.noNewFiles)
                    told = reported && notices.empty() ? std::vector<SaveNotice>{}
                                                       : std::vector<SaveNotice>{SaveNotice::InPlace};
                else if (!reported && ReadBytes(Backup()) == Older)
                    told = {SaveNotice::NoBackup};
                for (std::size_t call = 0; call < callsBeforeNotice; ++call)
                    EXPECT_FALSE(system.log[call].starts_with("WriteAt ")) << "told after a write";
                EXPECT_EQ(notices, told);
                std::set<std::string> entries = SavedEntries(start);
                if (start == Start::NewDocument && !Saved(start))
                    entries.erase("a.txt");
                EXPECT_EQ(Entries(), entries);
                ExpectNextSaveClean(start, name);
                if (system.calls < failAt)
                    break; // no call failed: every one has had its turn
            }
            EXPECT_GT(failAt, 1) << route.what << ", " << what;
        }
    }
}

TEST_F(SaveFaultTest, ACrashAtAnyCallLeavesTheDocumentWholeAndTheNextSaveWorks) {
    for (const Route& route : CrashRoutes) {
        for (const auto& [what, start] : Starts) {
            for (int crashAt = 1;; ++crashAt) {
                const fs::path name = Prepare(start);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    FailingSystemCalls system;
                    system.failAt = crashAt;
                    system.exitAtFailure = true;
                    route.Apply(system);
                    try {
                        SaveDocument(name, New, {}, system);
                    } catch (...) {
                        ::_exit(2);
                    }
                    ::_exit(1); // saved before the call to crash at came
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status));
                SCOPED_TRACE(std::string(route.what) + ", " + what + ", crash before call " +
                             std::to_string(crashAt));
                ExpectWhole(start, route);
                // What a crash can leave besides: a temporary name of ours, which no later save can tell
                // from one of another save's going on, so it stays until someone removes it.
                for (const std::string& entry : Entries()) {
                    EXPECT_TRUE(SavedEntries(start).contains(entry) || IsTemporaryName(entry)) << entry;
                    if (IsTemporaryName(entry))
                        fs::remove(folder / entry);
                }
                ExpectNextSaveClean(start, name);
                if (WEXITSTATUS(status) != 0) {
                    EXPECT_EQ(WEXITSTATUS(status), 1);
                    EXPECT_EQ(ReadBytes(Document()), Next);
                    break;
                }
            }
        }
    }
}

TEST_F(SaveFaultTest, TheNameStaysWithTheDocumentAndTheRenameIsFlushedToTheFolder) {
    const fs::path name = Prepare(Start::Document);
    FailingSystemCalls system;
    SaveDocument(name, New, {}, system);
    SCOPED_TRACE("calls made:" + Log(system));
    const std::vector<std::string>& log = system.log;
    // The document's name is never renamed away nor removed, not even for a moment.
    for (const std::string& entry : log) {
        EXPECT_FALSE(entry.starts_with("RenameAt a.txt ")) << entry;
        EXPECT_NE(entry, "UnlinkAt a.txt");
    }
    // One rename puts the new file in place; the folder is flushed after it.
    const auto rename = std::find_if(log.begin(), log.end(), [](const std::string& entry) {
        return entry.starts_with("RenameAt ") && entry.ends_with(" a.txt");
    });
    ASSERT_NE(rename, log.end());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& entry) { return entry.starts_with("RenameAt "); }),
              2); // the backup's and the document's
    EXPECT_NE(std::find(rename, log.end(), "Sync folder"), log.end());
}

TEST_F(SaveFaultTest, TheNewFileHasTheDocumentsModeAndOwnerBeforeItsFirstByte) {
    // Every file made: the new document, the one it is written to again without /proc, a copied backup.
    for (const Route& route : CrashRoutes) {
        SCOPED_TRACE(route.what);
        const fs::path name = Prepare(Start::Document);
        fs::permissions(name, fs::perms(0600));
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
        }
        const std::string owner =
            root ? "65534:65534" : std::to_string(::geteuid()) + ":" + std::to_string(::getegid());
        FailingSystemCalls system;
        route.Apply(system);
        SaveDocument(name, New, {}, system);
        SCOPED_TRACE("calls made:" + Log(system));
        int creates = 0;
        int writes = 0;
        for (const std::string& entry : system.log) {
            // Made with no access for anyone else...
            if (entry.starts_with("OpenAt ") && (entry.find(" unnamed ") != std::string::npos ||
                                                 entry.find(" create ") != std::string::npos)) {
                EXPECT_TRUE(entry.ends_with(" 0600")) << entry;
                ++creates;
            }
            // ...and with the document's mode and owner before anything is written to it.
            if (entry.starts_with("WriteAt ")) {
                EXPECT_EQ(entry, "WriteAt 0600 " + owner);
                ++writes;
            }
        }
        EXPECT_GE(creates, 1);
        EXPECT_GE(writes, 1);
        struct stat saved {};
        ASSERT_EQ(::stat(name.c_str(), &saved), 0);
        EXPECT_EQ(std::to_string(saved.st_uid) + ":" + std::to_string(saved.st_gid), owner);
        EXPECT_EQ(saved.st_mode & 07777, 0600u);
    }
}

// Only a folder that refuses new files by its permissions makes a save write over the document where it
// lies; when a new file cannot be made for any other reason (no inodes left, a failing disk) the save
// fails and leaves the document alone.
TEST_F(SaveFaultTest, ANewFileRefusedForAnotherReasonThanPermissionFailsTheSave) {
    for (const int error : {ENOSPC, EIO, EROFS}) {
        SCOPED_TRACE(std::strerror(error));
        const fs::path name = Prepare(Start::Document);
        FailingSystemCalls system;
        system.noNewFiles = true;
        system.newFileError = error;
        bool reported = false;
        try {
            SaveDocument(name, New, {}, system);
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(failure.what(), "Cannot create file " + name.string());
            reported = true;
        }
        SCOPED_TRACE("calls made:" + Log(system));
        EXPECT_TRUE(reported);
        EXPECT_EQ(ReadBytes(Document()), Old);
        EXPECT_EQ(ReadBytes(Backup()), Older);
        EXPECT_EQ(std::count_if(system.log.begin(), system.log.end(),
                                [](const std::string& entry) { return entry.starts_with("WriteAt "); }),
                  0);
    }
}

// Another process (another user's, perhaps) may hold any name first: a save takes another one instead of
// failing, and never the same name twice.
TEST_F(SaveFaultTest, ATemporaryNameAlreadyTakenIsPassedOverAndNoNameIsUsedTwice) {
    for (const Route& route : CrashRoutes) {
        SCOPED_TRACE(route.what);
        const fs::path name = Prepare(Start::Document);
        std::vector<std::string> tried; // every temporary name a save tried to make
        for (const std::string& text : {New, Next}) {
            FailingSystemCalls system;
            route.Apply(system);
            system.namesTaken = 3;
            SaveDocument(name, text, {}, system);
            SCOPED_TRACE("calls made:" + Log(system));
            EXPECT_EQ(ReadBytes(Document()), text);
            EXPECT_EQ(Entries(), SavedEntries(Start::Document));
            for (const std::string& entry : system.log) {
                const std::size_t at = entry.find(".lintaro-");
                const bool made =
                    entry.starts_with("LinkAt ") ||
                    (entry.starts_with("OpenAt ") && entry.find(" create ") != std::string::npos);
                if (made && at != std::string::npos)
                    tried.push_back(entry.substr(at, entry.find(' ', at) - at));
            }
        }
        EXPECT_GE(tried.size(), 8u); // three taken and one made, in each of two saves
        EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size());
        for (const std::string& temporary : tried)
            EXPECT_TRUE(IsTemporaryName(temporary)) << temporary;
        EXPECT_EQ(ReadBytes(Backup()), New);
    }
}

} // namespace
} // namespace lintaro
