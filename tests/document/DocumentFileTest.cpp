#include "document/DocumentFile.h"

#include "document/LoadRules.h"
#include "document/TextCodec.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder, removed afterwards.
class DocumentFileTest : public ::testing::Test {
protected:
    fs::path WriteFile(const std::string& name, std::string_view bytes) const {
        return temporary.Write(name, bytes);
    }

    static std::string ReadFile(const fs::path& file) { return ReadBytes(file); }

    // What lies in the folder: catches leftover temporary files and unexpected backups.
    std::set<std::string> Entries() const { return Entries(folder); }
    static std::set<std::string> Entries(const fs::path& where) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(where))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Records what a save tells the user.
    std::function<void(SaveNotice)> Record() {
        return [this](SaveNotice notice) { notices.push_back(notice); };
    }

    TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
    std::vector<SaveNotice> notices;
};

template <typename Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(DocumentFileTest, LoadAcceptsUpTo32758BytesAndRefusesMore) {
    const std::string largest(32758, 'x');
    EXPECT_EQ(LoadDocument(WriteFile("largest.txt", largest)).text, largest);
    for (const std::uintmax_t size : {32759, 32767}) {
        const fs::path file = WriteFile("large.txt", std::string(size, 'x'));
        EXPECT_EQ(ErrorOf([&] { LoadDocument(file); }), "Text greater than 32K") << size << " bytes";
    }
}

TEST_F(DocumentFileTest, LoadOfMissingFileOrFolderCannotOpen) {
    for (const fs::path& file : {folder / "missing.txt", folder}) {
        EXPECT_EQ(ErrorOf([&] { LoadDocument(file); }), "Cannot open file " + file.string());
    }
}

// The bytes from the NUL on are counted, so that the user can be told what was left out.
TEST_F(DocumentFileTest, LoadNormalisesLineBreaksAndStopsAtNul) {
    using namespace std::string_view_literals;
    const LoadedDocument loaded = LoadDocument(WriteFile("a.txt", "one\ntwo\rthree\0four\n"sv));
    EXPECT_EQ(loaded.text, "one\r\ntwo\r\nthree");
    EXPECT_EQ(loaded.droppedBytes, 6u);
    EXPECT_EQ(LoadDocument(WriteFile("b.txt", "no NUL")).droppedBytes, 0u);
}

TEST_F(DocumentFileTest, LoadedTextSurvivesDecodeAndEncode) {
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    allBytes += '\0'; // last, so that it ends the text without hiding any other byte
    const std::pair<const char*, std::string> samples[] = {
        {"all byte values", allBytes},
        {"UTF-8 beyond the BMP", "Gr\xC3\xBC\xC3\x9F"
                                 "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\nend\r"},
    };
    for (const auto& [what, raw] : samples) {
        SCOPED_TRACE(what);
        const std::string loaded = LoadDocument(WriteFile("sample.txt", raw)).text;
        EXPECT_EQ(loaded, NormaliseLoadedText(raw));
        const TextEncoding encoding = ChooseEncoding(loaded);
        EXPECT_EQ(EncodeText(DecodeText(loaded, encoding), encoding), loaded);
    }
}

TEST_F(DocumentFileTest, ProbeGivesTheSizeOfAWritableFileAndZeroOtherwise) {
    EXPECT_EQ(ProbeFileSize(WriteFile("text.txt", std::string(1234, 'x'))), 1234u);
    EXPECT_EQ(ProbeFileSize(WriteFile("empty.txt", "")), 0u);
    EXPECT_EQ(ProbeFileSize(folder / "missing.txt"), 0u);
    EXPECT_EQ(ProbeFileSize(folder), 0u);
}

TEST_F(DocumentFileTest, ProbeOfReadOnlyFileGivesZero) {
    const fs::path file = WriteFile("read-only.txt", "some text");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // Root may write any file, so the probe runs in a child that has given up root for "nobody". It
    // checks that the file is readable, so that only the missing write permission can make the probe fail.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(2);
            if (!std::ifstream(file))
                _exit(3);
            _exit(ProbeFileSize(file) == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DocumentFileTest, FirstSaveWritesExactBytesWithoutBackup) {
    using namespace std::string_view_literals;
    const std::string_view bytes = "line\r\n\x80\xFF\0no break at the end"sv;
    SaveDocument(folder / "a.txt", bytes, Record());
    EXPECT_EQ(ReadFile(folder / "a.txt"), bytes);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.txt"});
    EXPECT_EQ(notices, std::vector<SaveNotice>{}); // nothing was there to keep
}

TEST_F(DocumentFileTest, EachSaveKeepsThePreviousVersionAsTheOnlyBackup) {
    const fs::path file = folder / "a.txt";
    SaveDocument(file, "first version, the longest", Record());
    SaveDocument(file, "second", Record());
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "first version, the longest");
    SaveDocument(file, "third", Record());
    EXPECT_EQ(ReadFile(file), "third");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "second");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt"}));
    EXPECT_EQ(notices, std::vector<SaveNotice>{});
}

// A backup that is a second name of the document already (made by hand) holds the previous version once
// the document has its new file: nothing is to be done, and nothing is left behind.
TEST_F(DocumentFileTest, ABackupThatIsASecondNameOfTheDocumentKeepsThePreviousVersion) {
    const fs::path file = WriteFile("a.txt", "previous");
    fs::create_hard_link(file, folder / "a.BAK");
    SaveDocument(file, "next", Record());
    EXPECT_EQ(ReadFile(file), "next");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "previous");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt"}));
    EXPECT_EQ(notices, std::vector<SaveNotice>{});
}

TEST_F(DocumentFileTest, SavingABakDocumentReplacesItWithoutBackup) {
    const fs::path file = WriteFile("old.BAK", "old content");
    SaveDocument(file, "new content", Record());
    EXPECT_EQ(ReadFile(file), "new content");
    EXPECT_EQ(Entries(), std::set<std::string>{"old.BAK"});
    EXPECT_EQ(notices, std::vector{SaveNotice::NoBackup});
}

TEST_F(DocumentFileTest, SaveKeepsTheModeOfAnExistingFileAndUsesTheUmaskForANewOne) {
    const mode_t mask = umask(0);
    umask(mask);
    SaveDocument(folder / "new.txt", "text");
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder / "new.txt").permissions()), 0666 & ~mask);

    const fs::path file = WriteFile("private.txt", "text");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveDocument(file, "changed");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(DocumentFileTest, SaveThatCannotCreateTheFileChangesNothing) {
    WriteFile("a.txt", "document");
    WriteFile("a.BAK", "backup");
    fs::create_directory(folder / "docs");
    WriteFile("docs/inside.txt", "inside");
    WriteFile("docs.BAK", "backup of docs");
    const fs::path names[] = {
        folder / "missing" / "a.txt",              // a folder that does not exist
        folder / "a.txt" / "b.txt",                // the parent is a file
        folder / "docs",                           // a folder of that name
        folder / (std::string(252, 'x') + ".txt"), // a name longer than a name may be
    };
    for (const fs::path& file : names) {
        EXPECT_EQ(ErrorOf([&] { SaveDocument(file, "new text"); }), "Cannot create file " + file.string());
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt", "docs", "docs.BAK"}));
    EXPECT_EQ(ReadFile(folder / "a.txt"), "document");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "backup");
    EXPECT_EQ(ReadFile(folder / "docs" / "inside.txt"), "inside");
    EXPECT_EQ(ReadFile(folder / "docs.BAK"), "backup of docs");
}

// Saves in a child process, as "nobody" if asked, with a limit to the size of files (a full disk), and
// exits with 0 when saved, 1 when "Cannot create file" was reported.
[[noreturn]] void SaveInChild(const fs::path& file, const std::string& bytes, rlim_t sizeLimit,
                              bool asNobody) {
    if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(3);
    const rlimit limit{sizeLimit, sizeLimit};
    std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(4);
    const std::string error = ErrorOf([&] { SaveDocument(file, bytes); });
    _exit(error == "no error" ? 0 : error == "Cannot create file " + file.string() ? 1 : 2);
}

// A link to the document: the text lands in the file the links lead to, the backup beside that file and
// named after it, and every link stays a link.
TEST_F(DocumentFileTest, SaveThroughSymbolicLinksWritesTheFileTheyLeadToAndKeepsThem) {
    const fs::path docs = folder / "docs";
    const fs::path elsewhere = folder / "elsewhere";
    struct Case {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links; // where each link is, what it says
        fs::path opened;
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link beside the file", {{docs / "link.txt", "real.txt"}}, docs / "link.txt", true},
        {"absolute link in another folder",
         {{elsewhere / "link", docs / "real.txt"}},
         elsewhere / "link",
         true},
        {"relative link in another folder",
         {{elsewhere / "link", "../docs/real.txt"}},
         elsewhere / "link",
         true},
        {"chain of links, each relative to its own folder",
         {{elsewhere / "first", "../docs/second.lnk"}, {docs / "second.lnk", "real.txt"}},
         elsewhere / "first",
         true},
        {"chain of an absolute and a relative link",
         {{elsewhere / "first", elsewhere / "second"}, {elsewhere / "second", "../docs/real.txt"}},
         elsewhere / "first",
         true},
        {"link to a file not there yet",
         {{elsewhere / "link", "../docs/real.txt"}},
         elsewhere / "link",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(docs);
        fs::remove_all(elsewhere);
        fs::create_directory(docs);
        fs::create_directory(elsewhere);
        if (c.targetExists)
            WriteFile("docs/real.txt", "old text");
        std::set<std::string> inDocs;
        std::set<std::string> inElsewhere;
        for (const auto& [link, text] : c.links) {
            fs::create_symlink(text, link);
            (link.parent_path() == docs ? inDocs : inElsewhere).insert(link.filename().string());
        }

        SaveDocument(c.opened, "new text");

        EXPECT_EQ(ReadFile(docs / "real.txt"), "new text");
        EXPECT_FALSE(fs::is_symlink(docs / "real.txt"));
        for (const auto& [link, text] : c.links) {
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), text);
        }
        inDocs.insert("real.txt");
        if (c.targetExists) {
            EXPECT_EQ(ReadFile(docs / "real.BAK"), "old text");
            inDocs.insert("real.BAK");
        }
        EXPECT_EQ(Entries(docs), inDocs);
        EXPECT_EQ(Entries(elsewhere), inElsewhere);
    }
}

TEST_F(DocumentFileTest, ABackupThatCannotBeMadeLeavesWhatIsThereAndTheSaveGoesOn) {
    // A folder at the backup's name stays, with what is in it.
    const fs::path file = WriteFile("a.txt", "old");
    fs::create_directory(folder / "a.BAK");
    WriteFile("a.BAK/inside.txt", "inside");
    SaveDocument(file, "new", Record());
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(ReadFile(folder / "a.BAK" / "inside.txt"), "inside");

    // A name of 254 bytes has a backup name of 256, two more than a name may have.
    const std::string longName = std::string(252, 'x') + ".t";
    WriteFile(longName, "old");
    SaveDocument(folder / longName, "new", Record());
    EXPECT_EQ(ReadFile(folder / longName), "new");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt", longName}));
    EXPECT_EQ(notices, (std::vector{SaveNotice::NoBackup, SaveNotice::NoBackup}));
}

// In a sticky folder (as /tmp) a file of root's that anyone may write cannot be replaced by anyone else:
// such a save fails at its last step, and leaves the backup as it was.
TEST_F(DocumentFileTest, SaveThatFailsAtTheLastStepLeavesTheBackupAsItWas) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up a file of another user's";
    const fs::path file = WriteFile("a.txt", "document");
    const fs::path backup = WriteFile("a.BAK", "backup");
    fs::permissions(file, fs::perms(0666));
    ASSERT_EQ(::chown(backup.c_str(), 65534, 65534), 0);
    fs::permissions(folder, fs::perms(01777));
    EXPECT_EXIT(SaveInChild(file, "changed", RLIM_INFINITY, true), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadFile(file), "document");
    EXPECT_EQ(ReadFile(backup), "backup");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt"}));
}

// No write bit at all makes a file read-only, for root as well: it is neither replaced nor backed up.
TEST_F(DocumentFileTest, ReadOnlyDocumentIsNotReplaced) {
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400)}) {
        const fs::path file = WriteFile("read-only.txt", "kept");
        fs::permissions(file, mode);
        EXPECT_EQ(ErrorOf([&] { SaveDocument(file, "changed"); }), "Cannot create file " + file.string());
        EXPECT_EQ(ReadFile(file), "kept");
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(Entries(), std::set<std::string>{"read-only.txt"});
        fs::remove(file);
    }
}

// A folder the user may not write in, holding a file the user may write: the file is written where it
// lies, without a backup; if that fails (here: the size limit of a full disk), its old bytes are put back.
// Root may write anywhere, so as root the save runs as "nobody" on a file of nobody's in root's folder.
TEST_F(DocumentFileTest, WritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const bool root = ::geteuid() == 0;
    const std::string before(20, 'o');
    const std::string after(100, 'n');
    const std::pair<rlim_t, const char*> cases[] = {{RLIM_INFINITY, "new text"}, {50, "old text put back"}};
    for (const auto& [sizeLimit, expected] : cases) {
        SCOPED_TRACE(expected);
        const fs::path file = WriteFile("a.txt", before);
        WriteFile("a.BAK", "backup");
        fs::permissions(file, fs::perms(0644));
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        fs::permissions(folder, fs::perms(root ? 0755 : 0555));
        const bool saved = sizeLimit == RLIM_INFINITY;
        EXPECT_EXIT(SaveInChild(file, after, sizeLimit, root), ::testing::ExitedWithCode(saved ? 0 : 1), "");
        fs::permissions(folder, fs::perms(0700));
        EXPECT_EQ(ReadFile(file), saved ? after : before);
        EXPECT_EQ(ReadFile(folder / "a.BAK"), "backup");
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
        EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt"}));
    }
}

} // namespace
} // namespace lintaro
