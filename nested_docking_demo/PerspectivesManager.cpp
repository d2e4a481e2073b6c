#include "PerspectivesManager.h"

#include "DockInDockManager.h"
#include "DockInDockWidget.h"
#include "PerspectiveFileName.h"
#include "SafeFileWriter.h"
#include "StagedFolderUpdate.h"

#include <qtmorvex/LayoutStateCodec.h>
#include <qtmorvex/PerspectiveStore.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace QtMvxUtl {

namespace {

const QString indexArrayKey = QStringLiteral("Perspectives");
const QString nameKey = QStringLiteral("Name");
const QString groupKey = QStringLiteral("Group");
const QString sizeKey = QStringLiteral("size");
// The managers restore their perspectives with the default state version.
constexpr int layoutStateVersion = 0;

using ManagerList = std::vector<DockInDockManager*>;
using GroupLists = QMap<QString, QStringList>;

// Each key's managers in list order; a key is made once per manager, not
// once per comparison.
QHash<QString, ManagerList> managersBySettingsKey(const ManagerList& managers) {
    QHash<QString, ManagerList> result;
    for (DockInDockManager* manager : managers)
        result[manager->settingsGroupKey()].push_back(manager);
    return result;
}

// The stated size of an edited or hostile index cannot be trusted: only the
// elements that are there are read, in order, up to a non-negative size.
// The size is read here rather than taken from beginReadArray, which turns
// sizes beyond int into 0.
QList<int> presentElementIndexes(const QSettings& index) {
    const qint64 statedSize = index.value(sizeKey).toLongLong();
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

// The keys that beginWriteArray and setArrayIndex would give, in one map, so
// that the whole index can be written and checked at once.
QVariantMap indexValues(const QMap<QString, GroupLists>& perspectives) {
    QVariantMap values = {{indexArrayKey + u'/' + sizeKey, perspectives.size()}};
    int elementNumber = 0;
    for (auto perspective = perspectives.cbegin(); perspective != perspectives.cend(); ++perspective) {
        const QString element = indexArrayKey + u'/' + QString::number(++elementNumber) + u'/';
        values.insert(element + nameKey, perspective.key());
        for (auto group = perspective->cbegin(); group != perspective->cend(); ++group)
            values.insert(element + groupKey + u'/' + group.key(), group.value());
    }
    return values;
}

// A group's layout in the perspective; none when it is missing or damaged.
std::optional<mvx::LayoutState> storedLayout(QSettings& settings, const QString& perspectiveName,
                                             const QString& settingsKey) {
    settings.beginGroup(settingsKey);
    mvx::CPerspectiveStore store;
    store.load(settings, [](const QByteArray&) { return true; });
    settings.endGroup();
    if (!store.contains(perspectiveName))
        return std::nullopt;
    return mvx::LayoutStateCodec::decode(store.value(perspectiveName), layoutStateVersion);
}

// The dock widgets each group's layout names, by settings key. Opening changes
// the arrangement in many steps; it may begin only when every group's layout
// is there to finish it: none when one is missing or damaged.
std::optional<GroupLists> namesInIntactLayouts(QSettings& settings, const QString& perspectiveName,
                                               const QStringList& settingsKeys) {
    GroupLists names;
    for (const QString& settingsKey : settingsKeys) {
        const std::optional<mvx::LayoutState> layout = storedLayout(settings, perspectiveName, settingsKey);
        if (!layout)
            return std::nullopt;
        names.insert(settingsKey, layout->dockWidgetNames());
    }
    return names;
}

void createMissingGroups(const QStringList& settingsKeys, DockInDockWidget& topLevelGroup) {
    const QHash<QString, ManagerList> existing =
        managersBySettingsKey(topLevelGroup.groupManager()->managersInTree(true, true));
    for (const QString& settingsKey : settingsKeys) {
        if (existing.contains(settingsKey))
            continue;
        mvx::CDockAreaWidget* insertArea = nullptr;
        topLevelGroup.addChildGroup(DockInDockManager::groupNameFromSettingsKey(settingsKey), insertArea);
    }
}

// Nested managers come after their parents in the list, so a group that a
// dissolve moved to the top level is still judged on its own when reached.
void dissolveUnlistedGroups(const QStringList& settingsKeys, DockInDockWidget& topLevelGroup) {
    const QSet<QString> listed(settingsKeys.begin(), settingsKeys.end());
    for (DockInDockManager* manager : topLevelGroup.groupManager()->managersInTree(false, true)) {
        if (!listed.contains(manager->settingsGroupKey()))
            topLevelGroup.dissolveGroup(manager->hostWidget());
    }
}

// The settings keys parents first, as the perspective nests them, starting at
// the top-level group; keys it does not reach from there follow in key order.
// Filled in this order, a group already sits where the perspective puts it
// when its dock widgets come in, so no move into it can be refused for
// putting a group inside itself, and no group has to leave its place again.
QStringList settingsKeysInRecordedTreeOrder(const GroupLists& groupLists, const QString& topSettingsKey) {
    QMap<QString, QString> settingsKeyOfGroup;
    for (const QString& settingsKey : groupLists.keys()) {
        const QString groupName = DockInDockManager::groupNameFromSettingsKey(settingsKey);
        if (groupName != settingsKey)
            settingsKeyOfGroup.insert(groupName, settingsKey);
    }
    QStringList order;
    QSet<QString> visited;
    QStringList pending = groupLists.keys();
    pending.removeAll(topSettingsKey);
    std::reverse(pending.begin(), pending.end());
    if (groupLists.contains(topSettingsKey))
        pending.append(topSettingsKey);
    while (!pending.isEmpty()) {
        const QString settingsKey = pending.takeLast();
        if (visited.contains(settingsKey))
            continue;
        visited.insert(settingsKey);
        order.append(settingsKey);
        const QStringList names = groupLists.value(settingsKey);
        for (auto name = names.crbegin(); name != names.crend(); ++name) {
            const QString childKey = settingsKeyOfGroup.value(*name);
            if (!childKey.isEmpty() && !visited.contains(childKey))
                pending.append(childKey);
        }
    }
    return order;
}

// The dock widget of that name elsewhere in the tree, when the target may take it.
mvx::CDockWidget* dockWidgetToBring(DockInDockManager& target, const QString& dockWidgetName,
                                    const ManagerList& managers) {
    for (DockInDockManager* manager : managers) {
        if (manager == &target)
            continue;
        mvx::CDockWidget* dockWidget = manager->findDockWidget(dockWidgetName);
        if (dockWidget)
            return DockInDockManager::canMoveDockWidget(dockWidget, &target) ? dockWidget : nullptr;
    }
    return nullptr;
}

void bringDockWidgetInto(DockInDockManager& target, const QString& dockWidgetName,
                         const ManagerList& managers) {
    if (target.findDockWidget(dockWidgetName))
        return;
    if (mvx::CDockWidget* dockWidget = dockWidgetToBring(target, dockWidgetName, managers))
        DockInDockManager::moveDockWidget(dockWidget, &target);
}

// Each group opens its layout of the perspective with the dock widgets it
// lists: those the layout names come from the other groups as the restore
// asks for them, so that one operation moves and places them all, and no
// tab turns current on the way. The few it lists and the layout does not
// name (none had a place) are brought in first, for the restore to keep them
// where it keeps what it does not name.
void openInEveryGroup(const PerspectiveRecord& record, const QString& perspectiveName,
                      const GroupLists& namesInLayouts, DockInDockManager& topLevelManager) {
    const ManagerList managers = topLevelManager.managersInTree(true, true);
    const QHash<QString, ManagerList> managersByKey = managersBySettingsKey(managers);
    const QStringList order =
        settingsKeysInRecordedTreeOrder(record.dockWidgetNamesByGroup, topLevelManager.settingsGroupKey());
    for (const QString& settingsKey : order) {
        for (DockInDockManager* manager : managersByKey.value(settingsKey)) {
            const QStringList named = namesInLayouts.value(settingsKey);
            for (const QString& dockWidgetName : record.dockWidgetNamesByGroup.value(settingsKey)) {
                if (!named.contains(dockWidgetName))
                    bringDockWidgetInto(*manager, dockWidgetName, managers);
            }
            manager->setDockWidgetFactory([manager, &managers](const QString& dockWidgetName) {
                return dockWidgetToBring(*manager, dockWidgetName, managers);
            });
            manager->openPerspective(perspectiveName);
            manager->setDockWidgetFactory({});
        }
    }
    const QSet<QString> opened(order.begin(), order.end());
    for (DockInDockManager* manager : managers) {
        if (!opened.contains(manager->settingsGroupKey()))
            manager->openPerspective(perspectiveName);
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
        // The old object writes what it still holds before its file goes.
        record.settings.reset();
        record.settings = openEmptyWorkingCopy(name);
        record.keepStoredFile = false;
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
    const QStringList settingsKeys = record.dockWidgetNamesByGroup.keys();
    const std::optional<GroupLists> namesInLayouts = namesInIntactLayouts(*record.settings, name, settingsKeys);
    if (!namesInLayouts)
        return;
    Q_EMIT openingPerspective();
    if (topLevelGroup.groupEditingAllowed()) {
        createMissingGroups(settingsKeys, topLevelGroup);
        dissolveUnlistedGroups(settingsKeys, topLevelGroup);
    }
    DockInDockManager& topLevelManager = *topLevelGroup.groupManager();
    topLevelManager.loadPerspectivesInTree(*record.settings);
    openInEveryGroup(record, name, *namesInLayouts, topLevelManager);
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
        StagedFolderUpdate::finishInterruptedUpdate(m_perspectivesFolder);
        m_perspectives.clear();
        const QMap<QString, GroupLists> indexed = readIndex();
        for (auto it = indexed.cbegin(); it != indexed.cend(); ++it)
            m_perspectives.insert(it.key(), loadRecord(it.key(), it.value()));
    }
    Q_EMIT perspectivesListChanged();
}

// Every stored file is staged first; the index, staged last, lists a
// perspective whose stored file could not be written with what the old
// index said of it, so that it matches the stored file that stays. Nothing
// replaces an old file unless all of this could be written and checked.
void PerspectivesManager::savePerspectives() const {
    if (m_perspectivesFolder.isEmpty())
        return;
    StagedFolderUpdate update(m_perspectivesFolder);
    const QMap<QString, GroupLists> previouslyIndexed = readIndex();
    QMap<QString, GroupLists> indexed;
    for (auto it = m_perspectives.cbegin(); it != m_perspectives.cend(); ++it) {
        it->settings->sync();
        if (stageStoredFile(update, it.key(), it.value()))
            indexed.insert(it.key(), it->dockWidgetNamesByGroup);
        else if (previouslyIndexed.contains(it.key()))
            indexed.insert(it.key(), previouslyIndexed.value(it.key()));
    }
    if (update.stageSettings(fileNameOf(QString(), false), indexValues(indexed)))
        update.commit();
}

QString PerspectivesManager::fileNameOf(const QString& perspectiveName, bool workingCopy) {
    return perspectiveName.isEmpty()
               ? QStringLiteral("perspectives.ini")
               : PerspectiveFileName::forPerspective(perspectiveName, workingCopy ? QStringLiteral(".tmp")
                                                                                  : QStringLiteral(".ini"));
}

QString PerspectivesManager::settingsFileName(const QString& perspectiveName, bool workingCopy) const {
    return m_perspectivesFolder + u'/' + fileNameOf(perspectiveName, workingCopy);
}

// The working copy is the program's own file. Whatever is in its place and
// cannot be removed (a link, a folder, anything in a read-only folder) is
// never written through: a free name beside it stands in.
std::shared_ptr<QSettings> PerspectivesManager::openEmptyWorkingCopy(const QString& perspectiveName) const {
    const QString workingCopy = settingsFileName(perspectiveName, true);
    QFile::remove(workingCopy);
    QString path = workingCopy;
    for (int number = 1; !SafeFileWriter::isFree(path); ++number)
        path = workingCopy + u'.' + QString::number(number);
    return std::make_shared<QSettings>(path, QSettings::IniFormat);
}

// A working copy that cannot be made, or not made whole, is no reason to lose
// the perspective: its settings then hold what the stored file holds.
PerspectiveRecord PerspectivesManager::loadRecord(const QString& perspectiveName,
                                                  const GroupLists& groupLists) const {
    PerspectiveRecord record;
    record.dockWidgetNamesByGroup = groupLists;
    const QString storedFile = settingsFileName(perspectiveName, false);
    const QString workingCopy = settingsFileName(perspectiveName, true);
    QFile stored(storedFile);
    const bool readable = stored.open(QIODevice::ReadOnly);
    const QByteArray content = readable ? stored.readAll() : QByteArray();
    record.keepStoredFile = !readable || stored.error() != QFileDevice::NoError;
    QFile::remove(workingCopy);
    if (!record.keepStoredFile && SafeFileWriter::writeNewFile(workingCopy, content)) {
        record.settings = std::make_shared<QSettings>(workingCopy, QSettings::IniFormat);
        return record;
    }
    record.settings = openEmptyWorkingCopy(perspectiveName);
    if (!record.keepStoredFile) {
        const QVariantMap values = SafeFileWriter::valuesOf(QSettings(storedFile, QSettings::IniFormat));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            record.settings->setValue(it.key(), it.value());
    }
    return record;
}

// By name; a name that occurs in two elements gets the group lists of both,
// the later element winning on equal keys.
QMap<QString, GroupLists> PerspectivesManager::readIndex() const {
    QMap<QString, GroupLists> result;
    QSettings index(settingsFileName(QString(), false), QSettings::IniFormat);
    index.beginReadArray(indexArrayKey);
    for (int arrayIndex : presentElementIndexes(index)) {
        index.setArrayIndex(arrayIndex);
        const QString name = index.value(nameKey).toString();
        if (name.isEmpty())
            continue;
        GroupLists& groupLists = result[name];
        index.beginGroup(groupKey);
        const QStringList settingsKeys = index.allKeys();
        for (const QString& settingsKey : settingsKeys)
            groupLists.insert(settingsKey, index.value(settingsKey).toStringList());
        index.endGroup();
    }
    index.endArray();
    return result;
}

bool PerspectivesManager::stageStoredFile(StagedFolderUpdate& update, const QString& perspectiveName,
                                          const PerspectiveRecord& record) const {
    return record.keepStoredFile || update.stageSettings(fileNameOf(perspectiveName, false),
                                                         SafeFileWriter::valuesOf(*record.settings));
}

} // namespace QtMvxUtl
