#include "document/DocumentFile.h"

#include "document/LoadRules.h"
#include "document/TextCodec.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>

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
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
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
    const std::string largest(MaxLoadSize, 'x');
    EXPECT_EQ(LoadDocument(WriteFile("largest.txt", largest)), largest);
    for (const std::uintmax_t size : {MaxLoadSize + 1, MaxOpenSize}) {
        const fs::path file = WriteFile("large.txt", std::string(size, 'x'));
        EXPECT_EQ(ErrorOf([&] { LoadDocument(file); }), "Text greater than 32K") << size << " bytes";
    }
}

TEST_F(DocumentFileTest, LoadOfMissingFileOrFolderCannotOpen) {
    for (const fs::path& file : {folder / "missing.txt", folder}) {
        EXPECT_EQ(ErrorOf([&] { LoadDocument(file); }), "Cannot open file " + file.string());
    }
}

TEST_F(DocumentFileTest, LoadNormalisesLineBreaksAndStopsAtNul) {
    using namespace std::string_view_literals;
    EXPECT_EQ(LoadDocument(WriteFile("a.txt", "one\ntwo\rthree\0four"sv)), "one\r\ntwo\r\nthree");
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
        const std::string loaded = LoadDocument(WriteFile("sample.txt", raw));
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
    SaveDocument(folder / "a.txt", bytes);
    EXPECT_EQ(ReadFile(folder / "a.txt"), bytes);
    EXPECT_EQ(Entries(), std::set<std::string>{"a.txt"});
}

TEST_F(DocumentFileTest, EachSaveKeepsThePreviousVersionAsTheOnlyBackup) {
    const fs::path file = folder / "a.txt";
    SaveDocument(file, "first version, the longest");
    SaveDocument(file, "second");
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "first version, the longest");
    SaveDocument(file, "third");
    EXPECT_EQ(ReadFile(file), "third");
    EXPECT_EQ(ReadFile(folder / "a.BAK"), "second");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a.BAK", "a.txt"}));
}

TEST_F(DocumentFileTest, SavingABakDocumentReplacesItWithoutBackup) {
    const fs::path file = WriteFile("old.BAK", "old content");
    SaveDocument(file, "new content");
    EXPECT_EQ(ReadFile(file), "new content");
    EXPECT_EQ(Entries(), std::set<std::string>{"old.BAK"});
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
        folder / (std::string(252, 'x') + ".txt"), // too long: only the final rename fails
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

} // namespace
} // namespace lintaro
