#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace lintaro {

// A file name as the user chose it -> the path the document layer opens (the file system's own
// encoding of names).
inline std::filesystem::path ToFilePath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

} // namespace lintaro
