// Kills a process that saves one document over and over, at random moments, many times, and checks after
// each kill what a crash or a power cut would leave: the document and its backup whole under their names,
// each holding one of the two texts, and nothing else in the folder but temporary names of ours. Those
// are counted and removed, as their user would remove them: no save can tell them from the names of a save
// going on at the same time, so none removes them.
//
// Usage: save_kill_loop <folder> <kills> [seed]
// Works in a new folder inside <folder>, removed at the end; prints the counts and exits with 1 if any
// kill left something wrong.
#include "document/DocumentFile.h"
#include "fileio/TemporaryName.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Two texts of different lengths, so that a part of one is never the other.
std::string Text(const char* line, std::size_t size) {
    std::string text;
    while (text.size() < size)
        text += line;
    return text;
}

std::optional<std::string> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct Counts {
    int kills = 0;
    int missing = 0;       // no document under its name
    int partial = 0;       // a document that is neither text
    int badBackup = 0;     // a backup missing or neither text
    int temporaryLeft = 0; // kills that left a temporary name of ours
    int otherEntries = 0;  // anything else in the folder
    int childFailures = 0; // a save that reported an error, or a child not ended by the kill

    int Bad() const { return missing + partial + badBackup + otherEntries + childFailures; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <kills> [seed]\n", argv[0]);
        return 2;
    }
    std::string pattern = (fs::path(argv[1]) / "lintaro-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path folder = pattern;
    const fs::path document = folder / "notes.txt";
    const fs::path backup = folder / "notes.BAK";
    const std::string texts[] = {Text("The first text, the longer of the two.\r\n", 24000),
                                 Text("Second text, shorter.\r\n", 9000)};
    const auto whole = [&](const std::optional<std::string>& bytes) {
        return bytes && (*bytes == texts[0] || *bytes == texts[1]);
    };

    lintaro::SaveDocument(document, texts[0]);
    lintaro::SaveDocument(document, texts[1]);
    const int timedSaves = 50;
    const Clock::time_point start = Clock::now();
    for (int k = 0; k < timedSaves; ++k)
        lintaro::SaveDocument(document, texts[k % 2]);
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) / timedSaves;

    const unsigned seed =
        argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device()();
    std::mt19937 random(seed);
    // Long enough for a few saves, so that the kill falls anywhere within one.
    std::uniform_int_distribution<long> delay(0, 4 * saveTime.count() + 200);

    Counts counts;
    const int kills = std::atoi(argv[2]);
    for (; counts.kills < kills; ++counts.kills) {
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            try {
                for (unsigned k = 0;; ++k)
                    lintaro::SaveDocument(document, texts[k % 2]);
            } catch (...) {
                ::_exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            ++counts.childFailures;

        const std::optional<std::string> saved = Read(document);
        if (!saved)
            ++counts.missing;
        else if (!whole(saved))
            ++counts.partial;
        if (!whole(Read(backup)))
            ++counts.badBackup;
        bool temporary = false;
        for (const std::string& name : Entries(folder)) {
            if (lintaro::IsTemporaryName(name)) {
                temporary = true;
                fs::remove(folder / name);
            } else if (name != document.filename() && name != backup.filename()) {
                ++counts.otherEntries;
            }
        }
        counts.temporaryLeft += temporary;
    }
    fs::remove_all(folder);

    std::printf("%s: %d kills (seed %u, one save takes %lld us): document missing %d, partial %d; backup "
                "missing or partial %d; other entries %d; failed saves %d; a temporary name left by the "
                "kill %d times\n",
                argv[1], counts.kills, seed, static_cast<long long>(saveTime.count()), counts.missing,
                counts.partial, counts.badBackup, counts.otherEntries, counts.childFailures,
                counts.temporaryLeft);
    return counts.Bad() == 0 ? 0 : 1;
}
