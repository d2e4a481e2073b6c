#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

namespace QtMvxUtl {

// Replaces several settings files of one folder as a whole. Every new file
// is written and checked beside its target first; a marker file then makes
// the set final, and only after that are the new files renamed over their
// targets. A program killed at any moment thus leaves the old files, or new
// ones that the next start finishes putting in place: never a mix.
class StagedFolderUpdate {
public:
    // Finishes or discards what an interrupted update left in the folder.
    explicit StagedFolderUpdate(const QString& folder);
    // Removes what was staged and not committed.
    ~StagedFolderUpdate();

    StagedFolderUpdate(const StagedFolderUpdate&) = delete;
    StagedFolderUpdate& operator=(const StagedFolderUpdate&) = delete;

    // Stages the values as the new content of target, a file name in the
    // folder. False, with nothing staged, when they cannot be written and
    // checked or target cannot be replaced (a folder is in its place). A
    // target that already holds exactly this ini text is left alone.
    bool stageSettings(const QString& fileName, const QVariantMap& values);

    // Puts every staged file in place of its target: a link there is
    // replaced, never followed. False, with the old files kept, when the
    // update cannot be made final.
    bool commit();

    // Done at every start before anything is read.
    static void finishInterruptedUpdate(const QString& folder);

private:
    static QString stagedNameOf(const QString& target);
    static QStringList stagedFilesIn(const QString& folder);
    static void putStagedFilesInPlace(const QString& folder, const QStringList& stagedFiles);
    static void removeStagedFiles(const QString& folder, const QStringList& stagedFiles);
    bool isReplaceable(const QString& target) const;
    QString pathOf(const QString& fileName) const;

    QString m_folder;
    QStringList m_stagedFiles;
    bool m_committed = false;
};

} // namespace QtMvxUtl
