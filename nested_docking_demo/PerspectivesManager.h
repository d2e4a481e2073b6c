#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace QtMvxUtl {

class DockInDockWidget;
class StagedFolderUpdate;

// One stored perspective: the working copy holding every manager's layout,
// and which dock widgets each group held, by settings key.
struct PerspectiveRecord {
    std::shared_ptr<QSettings> settings;
    QMap<QString, QStringList> dockWidgetNamesByGroup;
    // The stored file could not be read when the perspective was loaded:
    // saving leaves it as it is rather than replace it with nothing.
    bool keepStoredFile = false;
};

// The named snapshots of the whole nested arrangement, kept in a folder.
class PerspectivesManager : public QObject {
    Q_OBJECT
public:
    explicit PerspectivesManager(const QString& perspectivesFolder);
    ~PerspectivesManager() override;

    QStringList perspectiveNames() const;
    void addPerspective(const QString& name, DockInDockWidget& topLevelGroup);
    void openPerspective(const QString& name, DockInDockWidget& topLevelGroup);
    void removePerspective(const QString& name);
    void removeAllPerspectives();

    void loadPerspectives();
    void savePerspectives() const;

Q_SIGNALS:
    void perspectivesListChanged();
    void openingPerspective();
    void openedPerspective();

private:
    using GroupLists = QMap<QString, QStringList>;

    static QString fileNameOf(const QString& perspectiveName, bool workingCopy);
    QString settingsFileName(const QString& perspectiveName, bool workingCopy) const;
    std::shared_ptr<QSettings> openEmptyWorkingCopy(const QString& perspectiveName) const;
    PerspectiveRecord loadRecord(const QString& perspectiveName, const GroupLists& groupLists) const;
    QMap<QString, GroupLists> readIndex() const;
    bool stageStoredFile(StagedFolderUpdate& update, const QString& perspectiveName,
                         const PerspectiveRecord& record) const;

    QMap<QString, PerspectiveRecord> m_perspectives;
    QString m_perspectivesFolder;
};

} // namespace QtMvxUtl
