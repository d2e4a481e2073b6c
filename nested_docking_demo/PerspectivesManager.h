#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace QtMvxUtl {

class DockInDockWidget;

// One stored perspective: the working copy holding every manager's layout,
// and which dock widgets each group held, by settings key.
struct PerspectiveRecord {
    std::shared_ptr<QSettings> settings;
    QMap<QString, QStringList> dockWidgetNamesByGroup;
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
    QString settingsFileName(const QString& perspectiveName, bool workingCopy) const;
    std::shared_ptr<QSettings> openWorkingCopy(const QString& perspectiveName) const;
    void loadIndexElement(QSettings& index);

    QMap<QString, PerspectiveRecord> m_perspectives;
    QString m_perspectivesFolder;
};

} // namespace QtMvxUtl
