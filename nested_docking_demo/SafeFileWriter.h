#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>

class QFile;
class QSettings;

namespace QtMvxUtl {

// Writes new files and checks what landed on disk. Qt's own atomic writers
// are not enough for data that must survive a full disk: QSaveFile can
// report a commit as done after a short write, and QSettings trusts it.
class SafeFileWriter {
public:
    // Creates the file at path, which must not exist, so that a link planted
    // there is never followed. True only when all of content is on disk and
    // reads back the same; on failure nothing is left at path.
    static bool writeNewFile(const QString& path, const QByteArray& content);

    // Writes the values as a QSettings ini file, created as by writeNewFile,
    // and checks that the file, parsed again, holds exactly these values.
    // QSettings makes the ini text in scratchPath, which is removed again.
    static bool writeNewSettingsFile(const QString& path, const QVariantMap& values,
                                     const QString& scratchPath);

    // True when the file parses as ini text holding exactly these values.
    static bool settingsFileHolds(const QString& path, const QVariantMap& values);

    // Every key of the settings with its value.
    static QVariantMap valuesOf(const QSettings& settings);

    // True when nothing, not even a dangling link, is at path.
    static bool isFree(const QString& path);

    // Lets a test stand in for the system's write of content to an open file:
    // the function returns what QFile::write would. Empty restores the real one.
    using WriteFunction = std::function<qint64(QFile& file, const QByteArray& content)>;
    static void setWriteFunctionForTesting(WriteFunction write);

private:
    // The ini text for the values, and the values as QSettings holds them
    // (keys normalised), which the written file must give back.
    static bool iniTextOf(const QVariantMap& values, const QString& scratchPath, QByteArray& text,
                          QVariantMap& expected);
    static bool landedIntact(const QString& path, const QByteArray& content);
};

} // namespace QtMvxUtl
