#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace lintaro {

// The files opened or saved last, most recent first, kept across runs in Lintaro's cache folder
// ($XDG_CACHE_HOME/lintaro/recent-files: one absolute path a line, UTF-8), never in the configuration
// folder. A store that cannot be read gives an empty list; lines that are no absolute path, are not UTF-8
// or repeat an earlier one are left out.
class TRecentFiles : public QObject {
    Q_OBJECT
public:
    // Reads the store.
    explicit TRecentFiles(QObject* parent = nullptr);

    static constexpr int MaxFiles = 8;

    // The file that holds the list.
    static QString StoreFile();

    // Puts `file` (made absolute and clean) at the top, moving it there if it was listed, and writes the
    // list, merged with what another Lintaro has stored meanwhile, in one replace of the store. A name
    // with a line break cannot be stored and is left out. Returns false when the store could not be
    // written; the list still holds the file for this run.
    bool Add(const QString& file);
    // The files, most recent first; at most MaxFiles.
    QStringList Files() const { return files; }

    // Lists the files in `menu` just before `before` (one of its items, e.g. Exit after a separator) as
    // "&1 <path>" up to "&8 <path>" ("&" in a path doubled), followed by a separator of their own; `open`
    // gets the path of the item chosen (a failure it throws is shown in the error box). Replaces what an
    // earlier Fill put into the same menu; puts nothing, not even the separator, while the list is empty.
    void Fill(QMenu* menu, QAction* before, std::function<void(const QString&)> open) const;

signals:
    void Changed();

private:
    QStringList files;
};

} // namespace lintaro
