#include "StagedFolderUpdate.h"

#include "SafeFileWriter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace QtMvxUtl {

namespace {

// The targets are ini files; the files of a perspective end in ".ini" or
// ".tmp", so none of them can be mistaken for a staged file.
const QString stagedSuffix = QStringLiteral(".new");
const QString stagedPattern = QStringLiteral("*.ini.new");
const QString commitMarkerName = QStringLiteral("perspectives.commit");
const QString scratchName = QStringLiteral("perspectives.scratch");
// Renamed last, so that while the others are put in place it still lists
// what the old files hold.
const QString indexStagedName = QStringLiteral("perspectives.ini") + stagedSuffix;

QString targetOf(const QString& stagedFile) {
    return stagedFile.chopped(stagedSuffix.size());
}

// Replaces whatever is at target, a link itself rather than what it points
// to; QFile::rename would refuse an existing target.
bool renameOver(const QString& from, const QString& target) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

StagedFolderUpdate::StagedFolderUpdate(const QString& folder) : m_folder(folder) {
    finishInterruptedUpdate(folder);
}

StagedFolderUpdate::~StagedFolderUpdate() {
    if (!m_committed)
        removeStagedFiles(m_folder, m_stagedFiles);
}

bool StagedFolderUpdate::stageSettings(const QString& fileName, const QVariantMap& values) {
    const QString target = pathOf(fileName);
    if (!isReplaceable(target))
        return false;
    if (!QFileInfo(target).isSymLink() && SafeFileWriter::settingsFileHolds(target, values))
        return true;
    const QString staged = stagedNameOf(fileName);
    QFile::remove(pathOf(staged));
    if (!SafeFileWriter::writeNewSettingsFile(pathOf(staged), values, pathOf(scratchName)))
        return false;
    m_stagedFiles.removeAll(staged);
    m_stagedFiles.append(staged);
    return true;
}

bool StagedFolderUpdate::commit() {
    if (m_stagedFiles.isEmpty())
        return true;
    if (!SafeFileWriter::writeNewFile(pathOf(commitMarkerName), QByteArray()))
        return false;
    m_committed = true;
    putStagedFilesInPlace(m_folder, m_stagedFiles);
    return true;
}

void StagedFolderUpdate::finishInterruptedUpdate(const QString& folder) {
    const QString marker = folder + u'/' + commitMarkerName;
    const QStringList stagedFiles = stagedFilesIn(folder);
    if (QFileInfo::exists(marker) || QFileInfo(marker).isSymLink())
        putStagedFilesInPlace(folder, stagedFiles);
    else
        removeStagedFiles(folder, stagedFiles);
    QFile::remove(folder + u'/' + scratchName);
}

QString StagedFolderUpdate::stagedNameOf(const QString& target) {
    return target + stagedSuffix;
}

QStringList StagedFolderUpdate::stagedFilesIn(const QString& folder) {
    QStringList result = QDir(folder).entryList({stagedPattern}, QDir::Files | QDir::System | QDir::Hidden);
    if (result.removeAll(indexStagedName) != 0)
        result.append(indexStagedName);
    return result;
}

// Once the marker exists the update is final: what cannot be put in place
// now (a target turned into a folder meanwhile) is given up rather than
// retried at every start, and the marker goes last.
void StagedFolderUpdate::putStagedFilesInPlace(const QString& folder, const QStringList& stagedFiles) {
    for (const QString& staged : stagedFiles) {
        const QString path = folder + u'/' + staged;
        if (!renameOver(path, folder + u'/' + targetOf(staged)))
            QFile::remove(path);
    }
    QFile::remove(folder + u'/' + commitMarkerName);
}

void StagedFolderUpdate::removeStagedFiles(const QString& folder, const QStringList& stagedFiles) {
    for (const QString& staged : stagedFiles)
        QFile::remove(folder + u'/' + staged);
}

bool StagedFolderUpdate::isReplaceable(const QString& target) const {
    const QFileInfo entry(target);
    return entry.isSymLink() || !entry.exists() || entry.isFile();
}

QString StagedFolderUpdate::pathOf(const QString& fileName) const {
    return m_folder + u'/' + fileName;
}

} // namespace QtMvxUtl
