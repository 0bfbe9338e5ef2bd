#include "ui/RecentFiles.h"

#include "fileio/PrivateFolder.h"
#include "fileio/WholeFile.h"
#include "ui/FilePath.h"
#include "ui/Guarded.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace lintaro {

namespace {

// Eight paths of the longest length Linux takes fit many times over; anything larger is not ours.
constexpr std::uintmax_t MaxStoreSize = 64 * 1024;

// Marks the menu items that Fill put in, so that the next Fill can take them out again.
constexpr char FilledItem[] = "lintaroRecentFile";

// A name the store can hold: one line of its own.
bool Storable(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QChar(0));
}

// The store's lines that name a file, cleaned, without repeats, at most MaxFiles.
QStringList ParseStore(std::string_view bytes) {
    QStringList files;
    while (!bytes.empty() && files.size() < TRecentFiles::MaxFiles) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
        if (decode.hasError() || !Storable(name) || !QDir::isAbsolutePath(name))
            continue;
        const QString clean = QDir::cleanPath(name);
        if (!files.contains(clean))
            files << clean;
    }
    return files;
}

QStringList ReadStore() {
    const QString store = TRecentFiles::StoreFile();
    if (store.isEmpty())
        return {};
    std::error_code error;
    const std::optional<std::string> bytes = ReadWholeFile(ToFilePath(store), MaxStoreSize, error);
    return bytes ? ParseStore(*bytes) : QStringList();
}

bool WriteStore(const QStringList& files) {
    const QString store = TRecentFiles::StoreFile();
    if (store.isEmpty())
        return false;
    // The list tells what the user has worked on: a folder made for it is the user's alone.
    if (!MakePrivateFolders(ToFilePath(QFileInfo(store).path())))
        return false;
    QByteArray bytes;
    for (const QString& file : files)
        bytes += file.toUtf8() + '\n';
    return ReplaceWholeFile(ToFilePath(store), std::string_view(bytes.constData(), bytes.size())).has_value();
}

} // namespace

TRecentFiles::TRecentFiles(QObject* parent) : QObject(parent), files(ReadStore()) {}

QString TRecentFiles::StoreFile() {
    // Without a home there is no cache folder, and nothing is kept.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/lintaro/recent-files");
}

bool TRecentFiles::Add(const QString& file) {
    const QString name = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    if (!Storable(name))
        return false;
    QStringList merged{name};
    for (const QString& listed : ReadStore() + files) {
        if (merged.size() < MaxFiles && !merged.contains(listed))
            merged << listed;
    }
    files = merged;
    emit Changed();
    return WriteStore(files);
}

void TRecentFiles::Fill(QMenu* menu, QAction* before, std::function<void(const QString&)> open) const {
    for (QAction* action : menu->actions()) {
        if (action->property(FilledItem).toBool()) {
            menu->removeAction(action);
            // Later: the item may be the one whose choice led here.
            action->deleteLater();
        }
    }
    if (files.isEmpty())
        return;
    auto addItem = [menu, before](QAction* item) {
        item->setProperty(FilledItem, true);
        menu->insertAction(before, item);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        auto* item = new QAction(QStringLiteral("&%1 ").arg(i + 1) + QString(file).replace('&', "&&"), menu);
        QObject::connect(item, &QAction::triggered, menu, [open, file] { RunGuarded([&] { open(file); }); });
        addItem(item);
    }
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    addItem(separator);
}

} // namespace lintaro
