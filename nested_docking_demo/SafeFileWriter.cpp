#include "SafeFileWriter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace QtMvxUtl {

namespace {

SafeFileWriter::WriteFunction& writeFunction() {
    static SafeFileWriter::WriteFunction function;
    return function;
}

qint64 writeContent(QFile& file, const QByteArray& content) {
    return writeFunction() ? writeFunction()(file, content) : file.write(content);
}

// Reaches the disk itself, not only the page cache, before the file may be
// renamed over the one it replaces.
bool syncToDisk(QFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// Values read back from ini text carry other types than the ones written
// (numbers come back as strings, one-element lists as a string), so they are
// compared in the form both sides share.
bool sameSettingValue(const QVariant& written, const QVariant& read) {
    if (written == read)
        return true;
    const auto isOfType = [&](QMetaType::Type type) {
        return written.typeId() == type || read.typeId() == type;
    };
    if (isOfType(QMetaType::QByteArray))
        return written.typeId() == read.typeId() && written.toByteArray() == read.toByteArray();
    if (isOfType(QMetaType::QStringList))
        return written.toStringList() == read.toStringList();
    return written.toString() == read.toString();
}

} // namespace

bool SafeFileWriter::writeNewFile(const QString& path, const QByteArray& content) {
    if (!isFree(path))
        return false;
    QFile file(path);
    // NewOnly refuses an entry that appeared meanwhile, a link included;
    // unbuffered, a short write shows in the result of write itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const bool written = writeContent(file, content) == content.size() && file.flush() && syncToDisk(file);
    file.close();
    if (written && file.error() == QFileDevice::NoError && landedIntact(path, content))
        return true;
    QFile::remove(path);
    return false;
}

bool SafeFileWriter::writeNewSettingsFile(const QString& path, const QVariantMap& values,
                                          const QString& scratchPath) {
    QByteArray text;
    QVariantMap expected;
    if (!iniTextOf(values, scratchPath, text, expected) || !writeNewFile(path, text))
        return false;
    if (settingsFileHolds(path, expected))
        return true;
    QFile::remove(path);
    return false;
}

QVariantMap SafeFileWriter::valuesOf(const QSettings& settings) {
    QVariantMap result;
    for (const QString& key : settings.allKeys())
        result.insert(key, settings.value(key));
    return result;
}

bool SafeFileWriter::isFree(const QString& path) {
    const QFileInfo entry(path);
    return !entry.exists() && !entry.isSymLink();
}

void SafeFileWriter::setWriteFunctionForTesting(WriteFunction write) {
    writeFunction() = std::move(write);
}

// The scratch file may come out short on a full disk even when QSettings
// reports no error; writeNewSettingsFile finds that out by parsing the copy.
bool SafeFileWriter::iniTextOf(const QVariantMap& values, const QString& scratchPath, QByteArray& text,
                               QVariantMap& expected) {
    QFile::remove(scratchPath);
    if (!isFree(scratchPath))
        return false;
    bool made = false;
    {
        QSettings scratch(scratchPath, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            scratch.setValue(it.key(), it.value());
        scratch.sync();
        made = scratch.status() == QSettings::NoError;
        expected = valuesOf(scratch);
    }
    QFile file(scratchPath);
    if (made && file.open(QIODevice::ReadOnly)) {
        text = file.readAll();
        made = file.error() == QFileDevice::NoError;
    } else {
        made = false;
    }
    file.close();
    QFile::remove(scratchPath);
    return made;
}

bool SafeFileWriter::landedIntact(const QString& path, const QByteArray& content) {
    if (QFileInfo(path).size() != content.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == content &&
           file.error() == QFileDevice::NoError;
}

// QSettings answers from what it last wrote or read at a path as long as the
// file's size and time are unchanged; the files checked here are written by
// this class, never by QSettings, so it parses what is really on disk.
bool SafeFileWriter::settingsFileHolds(const QString& path, const QVariantMap& values) {
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        return false;
    const QVariantMap read = valuesOf(file);
    if (read.keys() != values.keys())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!sameSettingValue(it.value(), read.value(it.key())))
            return false;
    }
    return true;
}

} // namespace QtMvxUtl
