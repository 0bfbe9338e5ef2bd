// The recent files: order, moving to the top, the limit of eight, the store in the cache folder that a
// later run reads (and nothing in the configuration folder), broken stores, and the menu items.
#include "ui/RecentFiles.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>

using lintaro::TRecentFiles;

namespace {

// Builds the path from the generic cache location plus "/lintaro". The tests below expect the
// store file to be the only entry in this folder, so it is the folder init() wipes before each
// test.
QString CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/lintaro";
}

// Plants raw bytes as the store so a test can start from a broken or foreign file. The folder is
// made first because init() has just removed it, and a short or failed write stops the whole run
// rather than letting a test pass on a store it never wrote.
void WriteStore(const QByteArray& bytes) {
    QDir().mkpath(CacheFolder());
    QFile store(TRecentFiles::StoreFile());
    if (!store.open(QIODevice::WriteOnly) || store.write(bytes) != bytes.size())
        qFatal("cannot write the store");
}

// A missing store reads as "<missing>" and not as empty bytes, so a comparison with an expected
// empty or full list fails when no file was written at all.
QByteArray ReadStore() {
    QFile store(TRecentFiles::StoreFile());
    return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray("<missing>");
}

// Expands bare names under "/docs/", the folder every test here uses. For example {"a.txt"} gives
// {"/docs/a.txt"}.
QStringList Names(std::initializer_list<const char*> names) {
    QStringList paths;
    for (const char* name : names)
        paths << QString("/docs/") + name;
    return paths;
}

// Every file and folder under `folder`.
QStringList Contents(const QString& folder) {
    QStringList entries;
    // Lists everything recursively, hidden and system entries included, so even a dot-file written
    // into the configuration folder would make the empty-list comparison fail. NoDotAndDotDot
    // keeps "." and ".." out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

// "caption" per item, "-" for a separator.
QStringList Items(const QMenu& menu) {
    QStringList items;
    // Turns a menu into comparable strings: each action's caption with its '&' markers as they
    // stand, and "-" for a separator.
    for (QAction* item : menu.actions())
        items << (item->isSeparator() ? QString("-") : item->text());
    return items;
}

// Finds the first action whose caption matches exactly, ampersands included, and returns nullptr
// if none matches. Callers trigger the result directly, so a wrong caption crashes the test
// instead of failing it.
QAction* Item(const QMenu& menu, const QString& text) {
    for (QAction* item : menu.actions()) {
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

} // namespace

class RecentFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with no store. The folder is removed recursively, and a plain file of the
    // same name is removed too, since one unwritable-store case leaves a file where the folder
    // belongs.
    void init() {
        QDir(CacheFolder()).removeRecursively();
        QFile::remove(CacheFolder());
    }

    // Add returns true when the list was stored, and Changed fires once per Add: three Adds give a
    // count of 3.
    void mostRecentFirstWithoutRepeats() {
        TRecentFiles recent;
        QVERIFY(recent.Files().isEmpty());
        QSignalSpy changed(&recent, &TRecentFiles::Changed);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(recent.Add(QString("/docs/") + name));
        QCOMPARE(recent.Files(), Names({"c.txt", "b.txt", "a.txt"}));
        QCOMPARE(changed.count(), 3);

        // Opened again, under another spelling of its name: moved to the top.
        QVERIFY(recent.Add("/docs/sub/../a.txt"));
        // "/docs/sub/../a.txt" resolves to "/docs/a.txt", so that entry moves to the top rather
        // than appearing twice. Adding the name that is already on top leaves the order unchanged.
        QCOMPARE(recent.Files(), Names({"a.txt", "c.txt", "b.txt"}));
        QVERIFY(recent.Add("/docs/a.txt"));
        QCOMPARE(recent.Files(), Names({"a.txt", "c.txt", "b.txt"}));
    }

    void relativeNamesAreMadeAbsolute() {
        TRecentFiles recent;
        QVERIFY(recent.Add("notes.txt"));
        QCOMPARE(recent.Files(), QStringList{QDir::current().absoluteFilePath("notes.txt")});
    }

    // The expected list is built newest first by prepending each name. After ten Adds only 10.txt
    // down to 3.txt remain. Re-adding 3.txt, the last one kept, only moves it to the top, so the
    // count stays eight.
    void keepsTheLastEight() {
        TRecentFiles recent;
        QStringList added;
        for (int i = 1; i <= 10; ++i) {
            added.prepend(QString("/docs/%1.txt").arg(i));
            QVERIFY(recent.Add(added.first()));
        }
        QCOMPARE(recent.Files(), added.first(TRecentFiles::MaxFiles));
        // The oldest one listed, opened again, goes to the top and nothing drops out.
        QVERIFY(recent.Add("/docs/3.txt"));
        QCOMPARE(recent.Files(),
                 Names({"3.txt", "10.txt", "9.txt", "8.txt", "7.txt", "6.txt", "5.txt", "4.txt"}));
    }

    // The inner scope destroys the first list before the store is read, so the bytes checked are
    // what that run left behind. They are UTF-8, newest first, one name per line with a final line
    // break. A second instance then reads them back unchanged.
    void aLaterRunReadsTheList() {
        {
            TRecentFiles first;
            QVERIFY(first.Add("/docs/a.txt"));
            QVERIFY(first.Add(QString::fromUtf8("/docs/größe & ü.txt")));
        }
        QCOMPARE(ReadStore(), QByteArray("/docs/gr\xc3\xb6\xc3\x9f"
                                         "e & \xc3\xbc.txt\n/docs/a.txt\n"));
        TRecentFiles second;
        QCOMPARE(second.Files(), (QStringList{QString::fromUtf8("/docs/größe & ü.txt"), "/docs/a.txt"}));
    }

    // Two Lintaros at once: what one stored is kept by the other's next Add.
    void mergesWhatAnotherRunStored() {
        // Two instances share one store. The second one's Add picks up what the first stored, so
        // both names survive, and a fresh instance sees the same merged list.
        TRecentFiles first;
        TRecentFiles second;
        QVERIFY(first.Add("/docs/a.txt"));
        QVERIFY(second.Add("/docs/b.txt"));
        QCOMPARE(second.Files(), Names({"b.txt", "a.txt"}));
        QCOMPARE(TRecentFiles().Files(), Names({"b.txt", "a.txt"}));
    }

    // The configuration folder must be empty both before and after an Add. The cache folder is
    // created with exactly 0700, and the store has no group or other permission bits.
    void storedInTheCacheFolderOnly() {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(!config.isEmpty());
        QVERIFY(!TRecentFiles::StoreFile().startsWith(config + "/"));
        QCOMPARE(Contents(config), QStringList());

        TRecentFiles recent;
        QVERIFY(recent.Add("/docs/a.txt"));
        QCOMPARE(Contents(config), QStringList());
        QCOMPARE(Contents(CacheFolder()), QStringList{TRecentFiles::StoreFile()});
        // Made here, the folder and the list are the user's alone.
        struct stat folder {};
        struct stat store {};
        QCOMPARE(stat(QFile::encodeName(CacheFolder()).constData(), &folder), 0);
        QCOMPARE(stat(QFile::encodeName(TRecentFiles::StoreFile()).constData(), &store), 0);
        QCOMPARE(folder.st_mode & 07777, 0700u);
        QCOMPARE(store.st_mode & 0077, 0u);
    }

    // Each row pairs stored bytes with the list that loading them should yield. Relative,
    // undecodable, NUL-bearing and blank lines are dropped, and unclean spellings collapse into
    // one entry. Only the first eight names are kept. A store padded to 70000 line breaks is
    // rejected whole.
    void brokenStoresGiveWhatIsUsable_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("no final line break") << QByteArray("/docs/a.txt") << Names({"a.txt"});
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x01junk\x00", 9) << QStringList();
        QTest::newRow("junk lines among names")
            << QByteArray("\n/docs/a.txt\nrelative.txt\n\xff\xfe/docs/bad.txt\n/docs/nul") +
                   QByteArray(1, '\0') + QByteArray(".txt\n   \n/docs/b.txt\n")
            << Names({"a.txt", "b.txt"});
        QTest::newRow("repeats and unclean names")
            << QByteArray("/docs/a.txt\n/docs/./a.txt\n/docs//b.txt\n/x/../docs/b.txt\n")
            << Names({"a.txt", "b.txt"});
        QTest::newRow("more than eight")
            << QByteArray("/docs/1\n/docs/2\n/docs/3\n/docs/4\n/docs/5\n/docs/6\n/docs/7\n/docs/8\n/docs/9\n")
            << Names({"1", "2", "3", "4", "5", "6", "7", "8"});
        QTest::newRow("too large to be ours")
            << QByteArray("/docs/a.txt\n") + QByteArray(70000, '\n') << QStringList();
    }
    // After loading, one Add rewrites the store cleanly: the new name, then at most MaxFiles - 1
    // of the loaded names. For "more than eight", 1 to 8 are loaded, so the store becomes new.txt
    // followed by 1 to 7.
    void brokenStoresGiveWhatIsUsable() {
        QFETCH(QByteArray, store);
        QFETCH(QStringList, files);
        WriteStore(store);
        TRecentFiles recent;
        QCOMPARE(recent.Files(), files);

        // The next Add writes a clean list.
        QVERIFY(recent.Add("/docs/new.txt"));
        QByteArray clean = "/docs/new.txt\n";
        for (const QString& file : files.first(std::min<qsizetype>(files.size(), TRecentFiles::MaxFiles - 1)))
            clean += file.toUtf8() + '\n';
        QCOMPARE(ReadStore(), clean);
    }

    // Something other than a file where the store or its folder belongs: the list lives on for this run.
    void unwritableStoreKeepsTheListForThisRun_data() {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("folder at the store's name") << TRecentFiles::StoreFile();
        QTest::newRow("file at the folder's name") << CacheFolder();
    }
    void unwritableStoreKeepsTheListForThisRun() {
        QFETCH(QString, blocked);
        // An empty file at the folder's name makes creating the folder impossible, and a directory
        // at the store's name makes the file impossible to open. Either way Add returns false, yet
        // the list keeps both names for this run.
        if (blocked == CacheFolder()) {
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(blocked));
        }
        TRecentFiles recent;
        QVERIFY(recent.Files().isEmpty());
        QVERIFY(!recent.Add("/docs/a.txt"));
        QVERIFY(!recent.Add("/docs/b.txt"));
        QCOMPARE(recent.Files(), Names({"b.txt", "a.txt"}));
    }

    // A name holding a line break would split into two lines in the store. Add refuses it, returns
    // false, and leaves both the list and the store untouched.
    void nameWithALineBreakIsLeftOut() {
        TRecentFiles recent;
        QVERIFY(recent.Add("/docs/a.txt"));
        QVERIFY(!recent.Add("/docs/two\nlines.txt"));
        QCOMPARE(recent.Files(), Names({"a.txt"}));
        QCOMPARE(ReadStore(), QByteArray("/docs/a.txt\n"));
    }

    // Fill inserts the items just before `exit`, followed by their own separator. With an empty
    // list it adds nothing, not even the separator.
    void menuItemsWithAltDigits() {
        QMenu menu;
        menu.addAction("&Open");
        menu.addSeparator();
        QAction* exit = menu.addAction("E&xit");
        TRecentFiles recent;
        QStringList opened;
        auto open = [&opened](const QString& file) { opened << file; };

        recent.Fill(&menu, exit, open);
        QCOMPARE(Items(menu), (QStringList{"&Open", "-", "E&xit"}));

        for (int i = 9; i >= 1; --i)
            QVERIFY(recent.Add(QString("/docs/%1.txt").arg(i)));
        QVERIFY(recent.Add("/docs/R&D notes.txt"));
        recent.Fill(&menu, exit, open);
        // Captions take "&N " prefixes 1 to 8, and a '&' in a path is doubled so it shows
        // literally. Only eight of the ten added names get items.
        QCOMPARE(Items(menu),
                 (QStringList{"&Open", "-", "&1 /docs/R&&D notes.txt", "&2 /docs/1.txt", "&3 /docs/2.txt",
                              "&4 /docs/3.txt", "&5 /docs/4.txt", "&6 /docs/5.txt", "&7 /docs/6.txt",
                              "&8 /docs/7.txt", "-", "E&xit"}));

        // Triggering an item hands the handler the stored path, with its single '&'.
        Item(menu, "&1 /docs/R&&D notes.txt")->trigger();
        Item(menu, "&8 /docs/7.txt")->trigger();
        QCOMPARE(opened, (QStringList{"/docs/R&D notes.txt", "/docs/7.txt"}));

        // Filled again: the old items make way for the new list.
        QVERIFY(recent.Add("/docs/5.txt"));
        // Refilling replaces the old items rather than appending to them: 12 actions remain, being
        // Open, a separator, eight items, a separator and Exit.
        recent.Fill(&menu, exit, open);
        QCOMPARE(Items(menu).mid(2, 3),
                 (QStringList{"&1 /docs/5.txt", "&2 /docs/R&&D notes.txt", "&3 /docs/1.txt"}));
        QCOMPARE(menu.actions().size(), 12);
    }

    void chosenItemOpensThroughTheHandlerBoundary() {
        ScriptedDialogs dialogs;
        QMenu menu;
        QAction* exit = menu.addAction("E&xit");
        TRecentFiles recent;
        QVERIFY(recent.Add("/docs/gone.txt"));
        // The handler throws. Triggering the item must not let the exception escape; instead its
        // message appears as an error dialog, recorded by ScriptedDialogs.
        recent.Fill(&menu, exit,
                    [](const QString& file) { throw std::runtime_error(file.toStdString() + " is gone"); });
        menu.actions().first()->trigger();
        QCOMPARE(dialogs.shown, QStringList{"error: /docs/gone.txt is gone"});
    }

    // One list, two File menus (the frame's and the editor window's): each gets its own items.
    void fillsSeveralMenus() {
        // Each menu holds its own items, and filling the first menu a second time neither
        // duplicates its items nor removes the second menu's.
        QMenu first;
        QMenu second;
        QAction* exitFirst = first.addAction("E&xit");
        QAction* exitSecond = second.addAction("E&xit");
        TRecentFiles recent;
        QVERIFY(recent.Add("/docs/a.txt"));
        recent.Fill(&first, exitFirst, [](const QString&) {});
        recent.Fill(&second, exitSecond, [](const QString&) {});
        recent.Fill(&first, exitFirst, [](const QString&) {});
        QCOMPARE(Items(first), (QStringList{"&1 /docs/a.txt", "-", "E&xit"}));
        QCOMPARE(Items(second), (QStringList{"&1 /docs/a.txt", "-", "E&xit"}));
    }
};

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
