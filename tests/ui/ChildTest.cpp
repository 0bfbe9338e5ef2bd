// The editor window's documents: loading, saving with a backup, Save As and the close query.
#include "ui/Child.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "ui/Guarded.h"
#include "ui/Memo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <cstdio>

#include <unistd.h>

using lintaro::Answer;
using lintaro::TEditForm;

namespace {

// Every byte value but NUL, each once, in order.
QByteArray AllByteValues() {
    QByteArray bytes;
    // Counting starts at 1 because a NUL would end the loaded text, as
    // bytesAfterANulAreNeverDroppedSilently shows.
    for (int value = 1; value < 256; ++value)
        bytes += static_cast<char>(value);
    return bytes;
}

// An editor window with `text` typed into an existing document, so that it is modified.
void TypeInto(TEditForm& editor, const char* text) {
    // Typing at the end keeps the existing text in front, and the expected file contents rely on
    // that.
    editor.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.Memo1, text);
}

} // namespace

class ChildTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    // Both members are created anew in init and destroyed in cleanup, so scripted answers, shown
    // messages and files never carry over between test functions.
    std::optional<TestFolder> folder;

private slots:
    void init() {
        dialogs.emplace();
        folder.emplace();
    }
    void cleanup() {
        dialogs.reset();
        folder.reset();
    }

    void openAndSaveFollowTheLoadingRules_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("loaded");
        QTest::newRow("CR LF stays") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        // A lone LF and a lone CR each become CR LF on load.
        QTest::newRow("lone LF and CR") << QByteArray("a\nb\rc") << QByteArray("a\r\nb\r\nc");
        // This is read as a lone CR followed by a CR LF.
        QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        // A byte that is not valid UTF-8 passes through unchanged, and the LF after it still
        // becomes CR LF.
        QTest::newRow("Latin-1 i grave before LF kept")
            << QByteArray("cos\xec\nb\xec") << QByteArray("cos\xec\r\nb\xec");
        QTest::newRow("no break added at the end") << QByteArray("last") << QByteArray("last");
        // A four-byte and a two-byte UTF-8 sequence pass through unchanged.
        QTest::newRow("utf-8 beyond the BMP")
            << QByteArray("\xf0\x9f\x98\x80 caf\xc3\xa9\n") << QByteArray("\xf0\x9f\x98\x80 caf\xc3\xa9\r\n");
        QByteArray allLoaded = AllByteValues();
        allLoaded.replace(9, 1, "\r\n");  // byte 10, a lone LF
        allLoaded.replace(13, 1, "\r\n"); // byte 13, a lone CR (one further on after the insertion)
        // Saving writes the loaded form, so this row also checks that the other 253 values
        // round-trip byte for byte.
        QTest::newRow("all byte values") << AllByteValues() << allLoaded;
    }
    void openAndSaveFollowTheLoadingRules() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, loaded);
        const QString name = folder->write("doc.txt", file);
        TEditForm editor;
        editor.Open(name);
        QCOMPARE(QByteArray::fromStdString(editor.Memo1->Text()), loaded);
        QCOMPARE(editor.windowTitle(), name);
        QCOMPARE(editor.FileName, name);
        // A freshly opened document is unmodified, and its cursor is at the start.
        QVERIFY(!editor.Memo1->Modified());
        QCOMPARE(editor.Memo1->SelStart(), 0u);

        // The first save of an opened file writes the backup, which holds the bytes as they were
        // on disk, not the loaded form.
        QVERIFY(editor.Save1Click());
        QCOMPARE(folder->read("doc.txt"), loaded);
        QCOMPARE(folder->read("doc.BAK"), file);
    }

    // The window stays, but as if made by New: saving it asks for a name and never touches the file.
    void failedLoadLeavesAWindowThatIsNotBoundToTheFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("error");
        // An empty file column stands for no file at all. That message ends with the path, while
        // the size message carries none.
        QTest::newRow("missing") << QByteArray() << "Cannot open file ";
        QTest::newRow("longer than the loader takes") << QByteArray(32767, 'x') << "Text greater than 32K";
    }
    void failedLoadLeavesAWindowThatIsNotBoundToTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, error);
        const QString name = file.isEmpty() ? folder->path("doc.txt") : folder->write("doc.txt", file);
        TEditForm editor;
        // Open is expected to fail, which RunGuarded reports by returning false; the error text
        // must then be among the dialogs shown.
        QVERIFY(!lintaro::RunGuarded([&] { editor.Open(name); }));
        QCOMPARE(dialogs->shown, QStringList{"error: " + error + (file.isEmpty() ? name : QString())});
        QCOMPARE(editor.Memo1->Text(), std::string());
        QCOMPARE(editor.windowTitle(), QString());
        QCOMPARE(editor.FileName, QString());

        TypeInto(editor, "typed");
        QVERIFY(!editor.Save1Click()); // Save As, cancelled
        // One Save As dialog was shown, preset with an empty name because the window has none.
        QCOMPARE(dialogs->savePresets, QStringList{QString()});
        // For the missing case, the same missing-file marker must still be read, so the save
        // created nothing.
        QCOMPARE(folder->read("doc.txt"), file.isEmpty() ? QByteArray("<missing>") : file);
        QVERIFY(!folder->exists("doc.BAK"));
    }

    // The text still ends at the first NUL, but the user hears of what was left out, and the window
    // counts as changed so that closing it asks first.
    void bytesAfterANulAreNeverDroppedSilently() {
        // The NULs are at offsets 3 and 7. The seven bytes "def\0gh" follow the first one, which
        // matches the count in the message.
        const QString name = folder->write("nul.txt", QByteArray("abc\0def\0gh", 10));
        // The window lives on the heap behind a QPointer, as in the other close tests.
        QPointer<TEditForm> editor = new TEditForm;
        editor->Open(name);
        QCOMPARE(editor->Memo1->Text(), std::string("abc"));
        QCOMPARE(dialogs->shown, QStringList{"information: " + name +
                                             " holds a NUL byte, where its text ends: the 7 bytes from "
                                             "there on are not shown, and saving will not keep them."});
        QVERIFY(editor->Memo1->Modified());
        // Cancel keeps the window, and the bytes on disk, NULs included, must stay untouched.
        dialogs->answers = {Answer::Cancel};
        QVERIFY(!editor->close());
        QCOMPARE(dialogs->shown.last(), "confirm: Save Changes to \"" + name + "\"?");
        QCOMPARE(folder->read("nul.txt"), QByteArray("abc\0def\0gh", 10));
        delete editor;
    }

    // Another program changed, replaced or deleted the file: the save asks before it writes over that.
    void saveAsksBeforeReplacingAFileChangedOnDisk_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten") << "rewritten";
        QTest::newRow("replaced by another file of the same size and time") << "replaced";
        QTest::newRow("deleted") << "deleted";
    }
    void saveAsksBeforeReplacingAFileChangedOnDisk() {
        QFETCH(QString, change);
        const QString name = folder->write("shared.txt", "mine");
        TEditForm editor;
        editor.Open(name);
        TypeInto(editor, " typed");
        const QFileInfo before(name);
        if (change == "rewritten") {
            folder->write("shared.txt", "theirs, longer");
        } else if (change == "replaced") {
            const QString other = folder->write("other.txt", "othr");
            // "othr" and "mine" are both four bytes, and the times are the same, so a check by
            // size and time alone would see no change.
            QFile(other).setFileTime(before.lastModified(), QFileDevice::FileModificationTime);
            // rename puts the other file in place under the watched name.
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(name).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(name));
        }
        // In the deleted case this gives the missing-file marker, which the next checks then
        // require to stay.
        const QByteArray onDisk = folder->read("shared.txt");
        const QString question =
            "question: " + name +
            " has been changed, replaced or deleted by another program since Lintaro opened "
            "or last saved it.\nSave this window's text over it?";

        // With no answer scripted, the question gets No; the save returns false, and the window is
        // still modified.
        QVERIFY(!editor.Save1Click()); // No: nothing written
        QCOMPARE(dialogs->shown, QStringList{question});
        QCOMPARE(folder->read("shared.txt"), onDisk);
        QVERIFY(editor.Memo1->Modified());

        // Answering Yes to the same question lets the save write over the other program's bytes.
        dialogs->questionAnswers = {true};
        QVERIFY(editor.Save1Click());
        QCOMPARE(folder->read("shared.txt"), QByteArray("mine typed"));
        // Its own save is no change by another program: no further question.
        TypeInto(editor, " again");
        QVERIFY(editor.Save1Click());
        // The question appears twice, once for each save that found the file changed, and the
        // third save asked nothing.
        QCOMPARE(dialogs->shown, (QStringList{question, question}));
        QCOMPARE(folder->read("shared.txt"), QByteArray("mine typed again"));
    }

    // Another user's ".BAK" is left alone; the user hears once that there is no backup.
    void noBackupIsToldOncePerWindow() {
        if (::geteuid() != 0)
            QSKIP("needs root to give the backup to another user");
        const QString name = folder->write("doc.txt", "one");
        const QString backup = folder->write("doc.BAK", "theirs");
        // Once given to uid 5000, the backup belongs to another user and must survive both saves.
        QVERIFY(::chown(QFile::encodeName(backup).constData(), 5000, 5000) == 0);
        TEditForm editor;
        editor.Open(name);
        TypeInto(editor, " two");
        QVERIFY(editor.Save1Click());
        TypeInto(editor, " three");
        QVERIFY(editor.Save1Click());
        // The message appears once, although two saves went without a backup.
        QCOMPARE(dialogs->shown,
                 QStringList{"information: No backup of " + name + " can be kept: it is saved without one."});
        QCOMPARE(folder->read("doc.txt"), QByteArray("one two three"));
        QCOMPARE(folder->read("doc.BAK"), QByteArray("theirs"));
    }

    void savingTwiceKeepsThePreviousVersionAsBackup() {
        TEditForm editor;
        editor.Open(folder->write("notes.txt", "one"));
        TypeInto(editor, " two");
        QVERIFY(editor.Save1Click());
        QVERIFY(!editor.Memo1->Modified());
        TypeInto(editor, " three");
        QVERIFY(editor.Save1Click());
        QCOMPARE(folder->read("notes.txt"), QByteArray("one two three"));
        QCOMPARE(folder->read("notes.BAK"), QByteArray("one two"));
    }

    void documentNamedLikeItsBackupIsReplacedWithoutBackup() {
        TEditForm editor;
        // The document's backup name is its own name, so the save writes without a backup and the
        // folder holds only that file.
        editor.Open(folder->write("old.BAK", "before"));
        TypeInto(editor, " after");
        QVERIFY(editor.Save1Click());
        QCOMPARE(folder->read("old.BAK"), QByteArray("before after"));
        QCOMPARE(QDir(folder->path(".")).entryList(QDir::Files), QStringList{"old.BAK"});
    }

    void newWindowSavesThroughSaveAs() {
        TEditForm editor;
        TypeInto(editor, "fresh");

        QVERIFY(!editor.Save1Click()); // Save As cancelled: nothing changes
        QVERIFY(editor.Memo1->Modified());
        QCOMPARE(editor.FileName, QString());
        QCOMPARE(dialogs->savePresets, QStringList{QString()});

        const QString name = folder->path("fresh.txt");
        dialogs->saveNames << name;
        QVERIFY(editor.Save1Click());
        QCOMPARE(editor.FileName, name);
        QCOMPARE(editor.windowTitle(), name);
        QVERIFY(!editor.Memo1->Modified());
        QCOMPARE(folder->read("fresh.txt"), QByteArray("fresh"));
        // A file that did not exist before gets no backup.
        QVERIFY(!folder->exists("fresh.BAK"));
    }

    void saveAsPresetsTheCurrentNameAndMovesTheWindowToTheNewOne() {
        TEditForm editor;
        const QString first = folder->write("first.txt", "text\n");
        editor.Open(first);
        const QString second = folder->path("second.txt");
        dialogs->saveNames << second;
        QVERIFY(editor.SaveAs1Click());
        QCOMPARE(dialogs->savePresets, QStringList{first});
        QCOMPARE(editor.windowTitle(), second);
        // Save As writes the loaded text with CR LF and leaves the first file as it was on disk,
        // with its LF.
        QCOMPARE(folder->read("second.txt"), QByteArray("text\r\n"));
        QCOMPARE(folder->read("first.txt"), QByteArray("text\n"));
    }

    // A save that fails says so and changes nothing: not the file, not the window's name, not its flag.
    void failedSaveReportsTheErrorAndChangesNothing_data() {
        QTest::addColumn<bool>("saveAs");
        // The folder does not exist, so the file cannot be created there.
        QTest::newRow("Save As into a missing folder") << true;
        // No write bit at all: refused for root as well.
        QTest::newRow("Save of a file that has become read-only") << false;
    }
    void failedSaveReportsTheErrorAndChangesNothing() {
        QFETCH(bool, saveAs);
        const QString original = folder->write("keep.txt", "kept");
        TEditForm editor;
        editor.Open(original);
        TypeInto(editor, " edited");
        QString refused = original;
        if (saveAs) {
            refused = folder->path("no-such-folder/new.txt");
            dialogs->saveNames << refused;
        } else {
            // The opened file loses every write bit, so the plain Save cannot open it for writing.
            QVERIFY(QFile::setPermissions(original, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // Both branches must report the same message naming the refused file.
        QVERIFY(!lintaro::RunGuarded([&] { saveAs ? editor.SaveAs1Click() : editor.Save1Click(); }));
        QCOMPARE(dialogs->shown, QStringList{"error: Cannot create file " + refused});
        QVERIFY(editor.Memo1->Modified());
        QCOMPARE(folder->read("keep.txt"), QByteArray("kept"));
        // No backup or other file may be left beside the original.
        QCOMPARE(QDir(folder->path(".")).entryList(QDir::Files), QStringList{"keep.txt"});
        QCOMPARE(editor.FileName, original);
        QCOMPARE(editor.windowTitle(), original);
    }

    void saveThroughASymbolicLinkEditsTheFileItLeadsTo() {
        QVERIFY(QDir(folder->path(".")).mkdir("docs"));
        folder->write("docs/real.txt", "before");
        const QString link = folder->path("link.txt");
        // The link target is relative, so it resolves against the link's folder and leads to
        // docs/real.txt.
        QVERIFY(QFile::link("docs/real.txt", link));
        TEditForm editor;
        editor.Open(link);
        TypeInto(editor, " after");
        QVERIFY(editor.Save1Click());
        QCOMPARE(editor.windowTitle(), link);
        QCOMPARE(QFileInfo(link).symLinkTarget(),
                 QFileInfo(folder->path("docs/real.txt")).absoluteFilePath());
        QCOMPARE(folder->read("docs/real.txt"), QByteArray("before after"));
        // The backup sits beside the target and is named after it, not after the link.
        QCOMPARE(folder->read("docs/real.BAK"), QByteArray("before"));
        QVERIFY(!folder->exists("link.BAK"));
    }

    void closeQueryAnswers_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("onDisk");
        // Yes saves before closing, No closes without saving, and Cancel keeps the window with its
        // changes.
        QTest::newRow("yes saves") << QList{Answer::Yes} << true << QByteArray("doc typed");
        QTest::newRow("no discards") << QList{Answer::No} << true << QByteArray("doc");
        QTest::newRow("cancel stays") << QList{Answer::Cancel} << false << QByteArray("doc");
    }
    void closeQueryAnswers() {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, closes);
        QFETCH(QByteArray, onDisk);
        const QString name = folder->write("doc.txt", "doc");
        QPointer<TEditForm> editor = new TEditForm;
        editor->Open(name);
        TypeInto(*editor, " typed");
        dialogs->answers = answers;

        QCOMPARE(editor->close(), closes);
        QCOMPARE(dialogs->shown, QStringList{"confirm: Save Changes to \"" + name + "\"?"});
        QCOMPARE(folder->read("doc.txt"), onDisk);
        // Only a window whose close was refused is deleted here.
        if (!closes) {
            QVERIFY(editor->Memo1->Modified());
            delete editor;
        }
    }

    void closeQueryOfANewWindowAsksAboutUntitledAndSaveAsMayBeCancelled() {
        auto* editor = new TEditForm;
        // The query names the window by this title.
        editor->setWindowTitle("Untitled");
        TypeInto(*editor, "draft");
        dialogs->answers = {Answer::Yes};
        // Cancelling the Save As that Yes leads to keeps the window and its changes.
        QVERIFY(!editor->close());
        QCOMPARE(dialogs->shown, QStringList{"confirm: Save Changes to \"Untitled\"?"});
        QVERIFY(editor->Memo1->Modified());

        // With the title emptied, the question must still say Untitled.
        editor->setWindowTitle(QString());
        dialogs->answers = {Answer::Yes};
        // This time Save As gets a name, so Yes saves and the window closes.
        dialogs->saveNames << folder->path("draft.txt");
        QVERIFY(editor->close());
        QCOMPARE(dialogs->shown.last(), QString("confirm: Save Changes to \"Untitled\"?"));
        QCOMPARE(folder->read("draft.txt"), QByteArray("draft"));
    }

    void closeQueryWithAFailedSaveKeepsTheWindowOpen() {
        QPointer<TEditForm> editor = new TEditForm;
        TypeInto(*editor, "draft");
        dialogs->answers = {Answer::Yes};
        dialogs->saveNames << folder->path("no-such-folder/draft.txt");
        QVERIFY(!editor->close());
        // Two dialogs were shown: the close query and then the error from the failed save.
        QCOMPARE(dialogs->shown.size(), 2);
        QVERIFY(dialogs->shown.last().startsWith("error: Cannot create file "));
        QVERIFY(editor->Memo1->Modified());
        delete editor;
    }

    void unmodifiedWindowClosesWithoutAsking() {
        auto* editor = new TEditForm;
        editor->Open(folder->write("plain.txt", "x"));
        QVERIFY(editor->close());
        // An unmodified window closes without showing any dialog.
        QVERIFY(dialogs->shown.isEmpty());
    }
};

QTEST_MAIN(ChildTest)
#include "ChildTest.moc"
