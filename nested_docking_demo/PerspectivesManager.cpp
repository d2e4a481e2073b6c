#include "PerspectivesManager.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "PerspectiveFileName.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <vector>

namespace QtMvxUtl {

namespace {

const QString indexArrayKey = QStringLiteral("Perspectives");
const QString nameKey = QStringLiteral("Name");
const QString groupKey = QStringLiteral("Group");

using ManagerList = std::vector<DockInDockManager*>;

bool hasManagerWithKey(const ManagerList& managers, const QString& settingsKey) {
    return std::any_of(managers.begin(), managers.end(), [&](DockInDockManager* manager) {
        return manager->settingsGroupKey() == settingsKey;
    });
}

// The stated size of an edited or hostile index cannot be trusted: only the
// elements that are there are read, in order, up to a non-negative size.
// The size is read here rather than taken from beginReadArray, which turns
// sizes beyond int into 0.
QList<int> presentElementIndexes(const QSettings& index) {
    const qint64 statedSize = index.value(QStringLiteral("size")).toLongLong();
    QList<int> result;
    for (const QString& element : index.childGroups()) {
        const int number = element.toInt();
        // Elements are numbered from 1; only the plain decimal form counts, so
        // "01" and "1" cannot both stand for the first element.
        if (number >= 1 && QString::number(number) == element && (statedSize < 0 || number <= statedSize))
            result.append(number - 1);
    }
    std::sort(result.begin(), result.end());
    return result;
}

void writeIndexElement(QSettings& index, const QString& perspectiveName, const PerspectiveRecord& record) {
    index.setValue(nameKey, perspectiveName);
    index.beginGroup(groupKey);
    for (auto group = record.dockWidgetNamesByGroup.cbegin(); group != record.dockWidgetNamesByGroup.cend();
         ++group)
        index.setValue(group.key(), group.value());
    index.endGroup();
}

// Writes the copy beside the target and renames it over the target, so that
// the target is at every moment the old file or the complete new one.
void replaceWithCopyOf(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return;
    QSaveFile out(target);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(content);
        out.commit();
    }
}

void createMissingGroups(const QStringList& settingsKeys, DockInDockWidget& topLevelGroup) {
    const ManagerList managers = topLevelGroup.groupManager()->managersInTree(true, true);
    for (const QString& settingsKey : settingsKeys) {
        if (hasManagerWithKey(managers, settingsKey))
            continue;
        mvx::CDockAreaWidget* insertArea = nullptr;
        topLevelGroup.addChildGroup(DockInDockManager::groupNameFromSettingsKey(settingsKey), insertArea);
    }
}

// Nested managers come after their parents in the list, so a group that a
// dissolve moved to the top level is still judged on its own when reached.
void dissolveUnlistedGroups(const QStringList& settingsKeys, DockInDockWidget& topLevelGroup) {
    for (DockInDockManager* manager : topLevelGroup.groupManager()->managersInTree(false, true)) {
        if (!settingsKeys.contains(manager->settingsGroupKey()))
            topLevelGroup.dissolveGroup(manager->hostWidget());
    }
}

// A group cannot go into a group nested inside it. The child of the moved
// group that holds the target goes to the top level first, which lets the
// move happen and so reaches the recorded arrangement.
void clearWayForMove(mvx::CDockWidget* dockWidget, const DockInDockManager& target,
                     DockInDockManager& topLevelManager) {
    DockInDockManager* movedManager = DockInDockManager::nestedManagerOf(dockWidget);
    if (!movedManager || movedManager == &target)
        return;
    for (mvx::CDockWidget* child : movedManager->treeDockWidgets()) {
        if (DockInDockManager::wouldNestGroupInItself(child, &target)) {
            DockInDockManager::moveDockWidget(child, &topLevelManager);
            return;
        }
    }
}

void bringDockWidgetInto(DockInDockManager& target, const QString& dockWidgetName,
                         const ManagerList& managers, DockInDockManager& topLevelManager) {
    if (target.findDockWidget(dockWidgetName))
        return;
    for (DockInDockManager* manager : managers) {
        if (mvx::CDockWidget* dockWidget = manager->findDockWidget(dockWidgetName)) {
            clearWayForMove(dockWidget, target, topLevelManager);
            DockInDockManager::moveDockWidget(dockWidget, &target);
            return;
        }
    }
}

void assignDockWidgets(const QMap<QString, QStringList>& dockWidgetNamesByGroup,
                       DockInDockManager& topLevelManager) {
    const ManagerList managers = topLevelManager.managersInTree(true, true);
    for (auto group = dockWidgetNamesByGroup.cbegin(); group != dockWidgetNamesByGroup.cend(); ++group) {
        for (DockInDockManager* manager : managers) {
            if (manager->settingsGroupKey() != group.key())
                continue;
            for (const QString& dockWidgetName : group.value())
                bringDockWidgetInto(*manager, dockWidgetName, managers, topLevelManager);
        }
    }
}

// Only the nested managers keep their library perspectives between calls.
void dropTopLevelLibraryPerspectives(DockInDockManager& topLevelManager) {
    topLevelManager.removePerspectives(topLevelManager.perspectiveNames());
}

} // namespace

PerspectivesManager::PerspectivesManager(const QString& perspectivesFolder)
    : m_perspectivesFolder(perspectivesFolder) {
}

PerspectivesManager::~PerspectivesManager() {
    QStringList workingCopies;
    for (const PerspectiveRecord& record : std::as_const(m_perspectives))
        workingCopies.append(record.settings->fileName());
    // Released before the files go, so that a change not yet written cannot
    // bring a deleted working copy back.
    m_perspectives.clear();
    for (const QString& workingCopy : std::as_const(workingCopies))
        QFile::remove(workingCopy);
}

QStringList PerspectivesManager::perspectiveNames() const {
    return m_perspectives.keys();
}

void PerspectivesManager::addPerspective(const QString& name, DockInDockWidget& topLevelGroup) {
    if (!m_perspectivesFolder.isEmpty()) {
        PerspectiveRecord& record = m_perspectives[name];
        record.settings = openWorkingCopy(name);
        // Keys of an earlier save under this name must not survive as layout
        // data of managers that no longer exist.
        record.settings->clear();
        DockInDockManager& topLevelManager = *topLevelGroup.groupManager();
        record.dockWidgetNamesByGroup = topLevelManager.dockWidgetNamesByGroup();
        topLevelManager.addPerspectiveInTree(name);
        topLevelManager.savePerspectivesInTree(*record.settings);
        dropTopLevelLibraryPerspectives(topLevelManager);
    }
    Q_EMIT perspectivesListChanged();
}

void PerspectivesManager::openPerspective(const QString& name, DockInDockWidget& topLevelGroup) {
    const auto found = m_perspectives.constFind(name);
    if (m_perspectivesFolder.isEmpty() || found == m_perspectives.cend())
        return;
    // A copy: an error box while groups are created runs an event loop, and the
    // record must stay valid whatever happens to the map meanwhile.
    const PerspectiveRecord record = found.value();
    Q_EMIT openingPerspective();
    if (topLevelGroup.groupEditingAllowed()) {
        const QStringList settingsKeys = record.dockWidgetNamesByGroup.keys();
        createMissingGroups(settingsKeys, topLevelGroup);
        dissolveUnlistedGroups(settingsKeys, topLevelGroup);
    }
    DockInDockManager& topLevelManager = *topLevelGroup.groupManager();
    assignDockWidgets(record.dockWidgetNamesByGroup, topLevelManager);
    topLevelManager.loadPerspectivesInTree(*record.settings);
    topLevelManager.openPerspectiveInTree(name);
    dropTopLevelLibraryPerspectives(topLevelManager);
    Q_EMIT openedPerspective();
}

void PerspectivesManager::removePerspective(const QString& name) {
    m_perspectives.remove(name);
    Q_EMIT perspectivesListChanged();
}

void PerspectivesManager::removeAllPerspectives() {
    m_perspectives.clear();
    Q_EMIT perspectivesListChanged();
}

void PerspectivesManager::loadPerspectives() {
    if (!m_perspectivesFolder.isEmpty()) {
        QDir().mkpath(m_perspectivesFolder);
        m_perspectives.clear();
        QSettings index(settingsFileName(QString(), false), QSettings::IniFormat);
        index.beginReadArray(indexArrayKey);
        for (int arrayIndex : presentElementIndexes(index)) {
            index.setArrayIndex(arrayIndex);
            loadIndexElement(index);
        }
        index.endArray();
    }
    Q_EMIT perspectivesListChanged();
}

void PerspectivesManager::savePerspectives() const {
    if (m_perspectivesFolder.isEmpty())
        return;
    QSettings index(settingsFileName(QString(), false), QSettings::IniFormat);
    // Elements and groups of an earlier save must not reappear in this one.
    index.clear();
    index.beginWriteArray(indexArrayKey, static_cast<int>(m_perspectives.size()));
    int arrayIndex = 0;
    for (auto it = m_perspectives.cbegin(); it != m_perspectives.cend(); ++it) {
        index.setArrayIndex(arrayIndex++);
        writeIndexElement(index, it.key(), it.value());
    }
    index.endArray();
    for (auto it = m_perspectives.cbegin(); it != m_perspectives.cend(); ++it) {
        it->settings->sync();
        replaceWithCopyOf(it->settings->fileName(), settingsFileName(it.key(), false));
    }
}

QString PerspectivesManager::settingsFileName(const QString& perspectiveName, bool workingCopy) const {
    const QString fileName =
        perspectiveName.isEmpty()
            ? QStringLiteral("perspectives.ini")
            : PerspectiveFileName::forPerspective(perspectiveName, workingCopy ? QStringLiteral(".tmp")
                                                                               : QStringLiteral(".ini"));
    return m_perspectivesFolder + u'/' + fileName;
}

std::shared_ptr<QSettings> PerspectivesManager::openWorkingCopy(const QString& perspectiveName) const {
    return std::make_shared<QSettings>(settingsFileName(perspectiveName, true), QSettings::IniFormat);
}

void PerspectivesManager::loadIndexElement(QSettings& index) {
    const QString name = index.value(nameKey).toString();
    if (name.isEmpty())
        return;
    const QString workingCopy = settingsFileName(name, true);
    QFile::remove(workingCopy);
    QFile::copy(settingsFileName(name, false), workingCopy);
    PerspectiveRecord& record = m_perspectives[name];
    record.settings = openWorkingCopy(name);
    index.beginGroup(groupKey);
    const QStringList settingsKeys = index.allKeys();
    for (const QString& settingsKey : settingsKeys)
        record.dockWidgetNamesByGroup.insert(settingsKey, index.value(settingsKey).toStringList());
    index.endGroup();
}

} // namespace QtMvxUtl
