// Opening a document: the open command's probe and the loader, on what can stand at a name besides a
// plain file, and the limit of the text as loaded.
#include "document/DocumentFile.h"

#include "document/LoadRules.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& file) {
    return LoadDocument(file).text;
}

std::string LoadError(const fs::path& file) {
    try {
        TextOf(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "loaded";
}

// Lines of 70 characters, ended by `lineEnd`, cut at `size` bytes.
std::string Lines(std::size_t size, const std::string& lineEnd) {
    std::string text;
    while (text.size() < size)
        text += std::string(70, 'x') + lineEnd;
    text.resize(size);
    return text;
}

class LoadDocumentTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    const fs::path folder = temporary.Path();
};

TEST_F(LoadDocumentTest, TheLimitAppliesToTheTextAsLoaded) {
    struct Case {
        const char* what;
        std::string raw;
        bool loads;
    };
    const Case cases[] = {
        {"32758 bytes with CR LF line breaks", Lines(32758, "\r\n"), true},
        {"32758 bytes with LF line breaks: 33219 as text", Lines(32758, "\n"), false},
        {"32758 bytes with CR line breaks", Lines(32758, "\r"), false},
        {"one LF that makes 32758 bytes as text", std::string(32756, 'x') + "\n", true},
        {"one LF that makes 32759 bytes as text", std::string(32757, 'x') + "\n", false},
        {"line breaks after the NUL do not count", std::string(100, 'x') + '\0' + std::string(30000, '\n'),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = temporary.Write("a.txt", c.raw);
        if (c.loads) {
            const std::string text = TextOf(file);
            EXPECT_EQ(text, NormaliseLoadedText(c.raw));
            EXPECT_LE(text.size(), 32758);
        } else {
            EXPECT_EQ(LoadError(file), "Text greater than 32K");
        }
    }
}

// A FIFO with no writer would block an open for reading for ever; one swapped in between a check of the
// name and the open must not either. The loads run in a child that an alarm ends if one of them hangs.
TEST_F(LoadDocumentTest, AFifoAtTheNameIsRefusedWithoutBlocking) {
    const fs::path name = temporary.Write("a.txt", "text");
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        if (LoadError(fifo) != "Cannot open file " + fifo.string())
            ::_exit(1);
        // The name and the FIFO swap places again and again while the document is loaded.
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            while (!done)
                ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
        });
        for (int load = 0; load < 20000; ++load) {
            const std::string result = LoadError(name);
            if (result != "loaded" && result != "Cannot open file " + name.string())
                ::_exit(1);
        }
        done = true;
        swapper.join();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "a load blocked";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(LoadDocumentTest, ProbeGivesTheSizeOfAWritableRegularFileOnly) {
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::pair<const char*, fs::path> notFiles[] = {
        {"FIFO", fifo}, {"device", "/dev/null"}, {"folder", folder}, {"missing", folder / "missing"}};
    for (const auto& [what, name] : notFiles) {
        EXPECT_EQ(ProbeFileSize(name), 0u) << what;
    }
    // No write bit for anyone is read-only for root too; a file only others may write is read-only for
    // its owner, not for root.
    const bool root = ::geteuid() == 0;
    const std::pair<mode_t, std::uintmax_t> modes[] = {
        {0644, 1234}, {0444, 0}, {0400, 0}, {0466, root ? 1234 : 0}};
    for (const auto& [mode, size] : modes) {
        const fs::path file = temporary.Write("a.txt", std::string(1234, 'x'));
        fs::permissions(file, fs::perms(mode));
        EXPECT_EQ(ProbeFileSize(file), size) << std::oct << mode;
        fs::remove(file);
    }
}

// For anyone but root, the write bit that counts is the one of the first class the user is in: owner,
// group, others (as the kernel checks it). The probes run in a child that has become "nobody".
TEST_F(LoadDocumentTest, ProbeTakesTheWriteBitOfTheUsersClass) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of other users";
    constexpr uid_t Nobody = 65534;
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool writable;
    };
    const Case cases[] = {
        {"the owner may write", Nobody, Nobody, 0644, true},
        {"only the group and others may write, not the owner", Nobody, Nobody, 0466, false},
        {"the owner may not read", Nobody, Nobody, 0200, false},
        {"the group may write", 0, Nobody, 0464, true},
        {"only others may write, not the group", 0, Nobody, 0646, false},
        {"others may write", 0, 0, 0646, true},
        {"nobody may write but the owner", 0, 0, 0644, false},
    };
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        files.push_back(temporary.Write(std::to_string(files.size()) + ".txt", "12345"));
        ASSERT_EQ(::chown(files.back().c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(files.back().c_str(), c.mode), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(200); // above every mix of the seven bits
        int wrong = 0;    // one bit per case that gave the wrong size
        for (std::size_t i = 0; i < files.size(); ++i)
            if (ProbeFileSize(files[i]) != (cases[i].writable ? 5u : 0u))
                wrong |= 1 << i;
        ::_exit(wrong);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 200) << "cannot become nobody";
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ((WEXITSTATUS(status) >> i) & 1, 0) << cases[i].what;
}

// Opening a file for writing tells every program that watches it that it was written (and may arm a
// device): the probe only reads.
TEST_F(LoadDocumentTest, ProbeDoesNotOpenTheFileForWriting) {
    const fs::path file = temporary.Write("a.txt", "some text");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
    EXPECT_EQ(ProbeFileSize(file), 9u);
    alignas(inotify_event) char events[4096];
    const ssize_t length = ::read(watch, events, sizeof events);
    ASSERT_GT(length, 0);
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        EXPECT_EQ(event->mask & IN_CLOSE_WRITE, 0u);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    ::close(watch);
}

} // namespace
} // namespace lintaro
