/*
 * Runs the demo's MainWindow in a temporary working directory and checks what it reads and writes
 * in the folder "persist". That folder holds an index, perspectives.ini, and for a perspective a
 * stored ".ini" file and, while a window is open, a ".tmp" working copy. A starting window reads
 * the index and copies stored files to working copies; destroying it writes the index and turns
 * working copies into stored files. The tests therefore destroy the window before they look at the
 * results, and plant or damage files before they create the next one.
 */
#include "DialogScript.h"
#include "PerspectiveFileName.h"
#include "PerspectiveTestTree.h"
#include "PerspectivesManager.h"
#include "TemporaryWorkingDirectory.h"

#include <qtmorvex/LayoutStateCodec.h>
#include <qtmorvex/PerspectiveStore.h>

#include <QtCore/QDirIterator>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <climits>
#include <functional>
#include <memory>

using QtMvxUtl::DockInDockWidget;
using QtMvxUtl::PerspectivesManager;

namespace {

using FileTree = QMap<QString, QByteArray>;

// Both paths are relative, so they depend on the working directory that init() sets up.
const QString folder = QStringLiteral("persist");
const QString indexFile = QStringLiteral("persist/perspectives.ini");

// The reference is valid no longer than the window, so fetch it again after a restart.
PerspectivesManager& perspectivesOf(MainWindow& window) {
    return *rootGroupOf(window).perspectivesManager();
}

void addPerspective(MainWindow& window, const QString& name) {
    perspectivesOf(window).addPerspective(name, rootGroupOf(window));
}

// A missing or unreadable file gives the same empty result as an empty one. Tests that compare
// contents must make sure elsewhere that there was something to read.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing parent folders and replaces earlier content. A failed QVERIFY leaves just this
// helper; the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Keys are written exactly as given, bypassing the array convention, so
// that a test can state what a hand-edited index holds.
void writeIndex(const QVariantMap& keys) {
    QDir().mkpath(folder);
    // Keys already in the file stay unless they are given again. The values reach the disk when
    // the settings object is destroyed at the end of the function.
    QSettings index(indexFile, QSettings::IniFormat);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        index.setValue(it.key(), it.value());
}

QStringList keysOf(const QString& iniFile) {
    return QSettings(iniFile, QSettings::IniFormat).allKeys();
}

// Elements count from 1, as in QSettings arrays. Inside the group the keys are relative, so
// "Perspectives/1/Group/Top" is returned as "Top". An INI file gives a list of one entry back as a
// plain string, which toStringList() turns into a list again.
GroupLists groupListsOfIndexElement(int element) {
    QSettings index(indexFile, QSettings::IniFormat);
    index.beginGroup(QStringLiteral("Perspectives/%1/Group").arg(element));
    GroupLists result;
    for (const QString& key : index.allKeys())
        result.insert(key, index.value(key).toStringList());
    return result;
}

// Folders are left out, so those a test plants do not count. The result is sorted by name with
// upper case before lower case, and expected lists must follow that order.
QStringList filesDirectlyIn(const QString& path) {
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Every file and folder below path with its content, except the files that
// lie directly in the perspectives folder.
FileTree everythingOutsideTheFolder(const QString& path) {
    FileTree result;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = QDir(path).relativeFilePath(entry.filePath());
        // The trailing slash tells a folder from a file of the same name. Files in a subfolder of
        // "persist" are recorded too, because their parent path is "persist/..." and not "persist"
        // itself.
        if (entry.isDir())
            result.insert(relative + u'/', QByteArray());
        else if (QFileInfo(relative).path() != folder)
            result.insert(relative, contentOf(entry.filePath()));
    }
    return result;
}

// The panels that are not groups, in name order. They are the expected content of "Top" once all
// groups are gone, and the comparison depends on the order.
const QStringList demoPanels = {
    QStringLiteral("SubInner 0/0"), QStringLiteral("SubInner 0/1"), QStringLiteral("SubInner 0/2"),
    QStringLiteral("SubInner 1/0"), QStringLiteral("SubInner 1/1"), QStringLiteral("SubInner 1/2"),
    QStringLiteral("Top label 0"),  QStringLiteral("Top label 1"),  QStringLiteral("Top label 2"),
    QStringLiteral("ZInner 0/0"),   QStringLiteral("ZInner 0/1"),   QStringLiteral("ZInner 0/2"),
    QStringLiteral("ZInner 1/0"),   QStringLiteral("ZInner 1/1"),   QStringLiteral("ZInner 1/2")};

// The root group's list has the key "Top", any other group's has "Child-" and its name. A group is
// also an entry in its parent's list: "Top" names "Group 0", "Child-Group 0" names "SubGroup 0",
// and "Child-SubGroup 0" holds the three SubInner panels.
const GroupLists demoGroupLists = {
    {QStringLiteral("Child-Group 0"),
     {QStringLiteral("SubGroup 0"), QStringLiteral("ZInner 0/0"), QStringLiteral("ZInner 0/1"),
      QStringLiteral("ZInner 0/2")}},
    {QStringLiteral("Child-Group 1"),
     {QStringLiteral("SubGroup 1"), QStringLiteral("ZInner 1/0"), QStringLiteral("ZInner 1/1"),
      QStringLiteral("ZInner 1/2")}},
    {QStringLiteral("Child-SubGroup 0"),
     {QStringLiteral("SubInner 0/0"), QStringLiteral("SubInner 0/1"), QStringLiteral("SubInner 0/2")}},
    {QStringLiteral("Child-SubGroup 1"),
     {QStringLiteral("SubInner 1/0"), QStringLiteral("SubInner 1/1"), QStringLiteral("SubInner 1/2")}},
    {QStringLiteral("Top"),
     {QStringLiteral("Group 0"), QStringLiteral("Group 1"), QStringLiteral("Top label 0"),
      QStringLiteral("Top label 1"), QStringLiteral("Top label 2")}}};

// An empty layout for every group, which is enough for opening to go ahead.
void writeStoredLayouts(const QStringList& settingsKeys) {
    QSettings stored(QStringLiteral("persist/perspective_P.ini"), QSettings::IniFormat);
    for (const QString& settingsKey : settingsKeys) {
        // A new store for every group keeps the sections independent. Saved inside the group's
        // section, the layout gets keys such as "Top/Perspectives/1/State".
        mvx::CPerspectiveStore store;
        store.insert(QStringLiteral("P"), mvx::LayoutStateCodec::encode(mvx::LayoutState(), 0, false));
        stored.beginGroup(settingsKey);
        store.save(stored);
        // Without this the next group's section would be nested in the current one.
        stored.endGroup();
    }
}

// An index holding one perspective, "P", with these group lists, and its
// stored file.
void writeIndexOfOnePerspective(const GroupLists& groupLists) {
    QVariantMap keys = {{QStringLiteral("Perspectives/size"), 1},
                        {QStringLiteral("Perspectives/1/Name"), QStringLiteral("P")}};
    for (auto group = groupLists.cbegin(); group != groupLists.cend(); ++group)
        keys.insert(QStringLiteral("Perspectives/1/Group/") + group.key(), group.value());
    writeIndex(keys);
    // The file needs a section for every indexed group, because one unreadable or missing layout
    // is enough to stop a perspective from opening.
    writeStoredLayouts(groupLists.keys());
}

void openPerspective(MainWindow& window, const QString& name) {
    perspectivesOf(window).openPerspective(name, rootGroupOf(window));
}

// A change replaces the whole list of its key or adds a new key. It neither merges two lists nor
// removes a key.
GroupLists demoGroupListsWith(const GroupLists& changes) {
    GroupLists result = demoGroupLists;
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        result.insert(change.key(), change.value());
    return result;
}

using Corruption = std::function<void(const QString& iniFile)>;

QByteArray randomBytes(qsizetype size) {
    // Seeding with the size makes the bytes the same in every run, so a failing row can be
    // repeated.
    QRandomGenerator generator(static_cast<quint32>(size));
    QByteArray result(size, Qt::Uninitialized);
    for (char& byte : result)
        byte = static_cast<char>(generator.bounded(256));
    return result;
}

// Changes every byte-array value of a settings file, the layout data the
// library keeps there, and leaves the other values as they are.
Corruption changingLayoutData(const std::function<QByteArray(const QByteArray&)>& change) {
    // The change function is captured by value, because the returned function is stored in a test
    // row and runs long after this call has ended.
    return [change](const QString& iniFile) {
        QSettings settings(iniFile, QSettings::IniFormat);
        // The key list is made before the loop, so writing values does not disturb the iteration.
        for (const QString& key : settings.allKeys()) {
            const QVariant value = settings.value(key);
            // An INI file marks byte arrays, so they come back with that type. Names and numbers
            // come back as strings and are skipped.
            if (value.typeId() == QMetaType::QByteArray)
                settings.setValue(key, change(value.toByteArray()));
        }
    };
}

} // namespace

// Lets a function travel through a test data column. The macro has to stand outside any namespace,
// hence its place after the unnamed one.
Q_DECLARE_METATYPE(Corruption)

class TestPerspectiveFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so no row
    // sees the files of another.
    void init();
    void cleanup();

    void firstStartCreatesFolderAndEmptyIndex();
    void indexListsPerspectivesInNameOrder();
    void restartKeepsPerspectives();
    void removedPerspectiveKeepsItsFiles();
    void missingStoredFileLeavesNoWorkingCopy();
    void duplicateIndexNamesMerge();
    void absurdArraySizeReadsElementsPresent_data();
    void absurdArraySizeReadsElementsPresent();
    void hostileNamesStayInsideTheFolder_data();
    void hostileNamesStayInsideTheFolder();
    void removedPerspectivesLeaveNoIndexKeys();
    void earlierWorkingCopyKeysNeverReappear_data();
    void earlierWorkingCopyKeysNeverReappear();
    void failedReplaceKeepsStoredFile();
    void openingFollowsEditedIndex_data();
    void openingFollowsEditedIndex();
    void openingCyclicIndexLosesNothing_data();
    void openingCyclicIndexLosesNothing();
    void damagedLayoutDataOpensNothing_data();
    void damagedLayoutDataOpensNothing();

private:
    // Windows are local to the tests and are destroyed before cleanup() releases the directory, so
    // what they write on destruction still lands in it.
    std::unique_ptr<TemporaryWorkingDirectory> m_directory;
};

void TestPerspectiveFiles::init() {
    m_directory = std::make_unique<TemporaryWorkingDirectory>();
}

void TestPerspectiveFiles::cleanup() {
    m_directory.reset();
}

void TestPerspectiveFiles::firstStartCreatesFolderAndEmptyIndex() {
    auto window = std::make_unique<MainWindow>();
    // The folder exists as soon as the window does; the index follows when the window is
    // destroyed.
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(perspectivesOf(*window).perspectiveNames().isEmpty());
    window.reset();

    QCOMPARE(keysOf(indexFile), QStringList{QStringLiteral("Perspectives/size")});
    QCOMPARE(QSettings(indexFile, QSettings::IniFormat).value(QStringLiteral("Perspectives/size")).toInt(),
             0);
    QCOMPARE(filesDirectlyIn(folder), QStringList{QStringLiteral("perspectives.ini")});
}

void TestPerspectiveFiles::indexListsPerspectivesInNameOrder() {
    auto window = std::make_unique<MainWindow>();
    // Added neither in the expected order nor in its reverse. The index sorts by character code,
    // with upper case first: B, C, a.
    for (const QString& name : {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("C")})
        addPerspective(*window, name);
    // Nothing reaches the index before the window goes.
    QVERIFY(!QFileInfo::exists(indexFile));
    window.reset();

    QSettings index(indexFile, QSettings::IniFormat);
    QCOMPARE(index.value(QStringLiteral("Perspectives/size")).toInt(), 3);
    const QStringList names = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a")};
    QStringList expectedKeys = {QStringLiteral("Perspectives/size")};
    for (int element = 1; element <= names.size(); ++element) {
        const QString prefix = QStringLiteral("Perspectives/%1/").arg(element);
        QCOMPARE(index.value(prefix + QStringLiteral("Name")).toString(), names.at(element - 1));
        QCOMPARE(groupListsOfIndexElement(element), demoGroupLists);
        expectedKeys << prefix + QStringLiteral("Name");
        for (const QString& settingsKey : demoGroupLists.keys())
            expectedKeys << prefix + QStringLiteral("Group/") + settingsKey;
    }
    // Comparing all keys, in whatever order they are listed, also catches stray ones. There are 1
    // + 3 * (1 + 5) = 19: the size, then a name and five group lists per perspective.
    QStringList keys = index.allKeys();
    keys.sort();
    expectedKeys.sort();
    QCOMPARE(keys, expectedKeys);
    QCOMPARE(filesDirectlyIn(folder),
             QStringList({QStringLiteral("perspective_B.ini"), QStringLiteral("perspective_C.ini"),
                          QStringLiteral("perspective_a.ini"), QStringLiteral("perspectives.ini")}));
}

void TestPerspectiveFiles::restartKeepsPerspectives() {
    QMap<QString, std::pair<GroupLists, Layouts>> recorded;
    auto window = std::make_unique<MainWindow>();
    // Works on the window as it is at the time of the call, so the changes between the calls add
    // up: "a" lacks "Group 1" as "C" does and has "Extra" besides.
    const auto record = [&](const QString& name) {
        addPerspective(*window, name);
        recorded.insert(name, {groupListsOf(rootGroupOf(*window)), layoutsOf(rootGroupOf(*window))});
    };
    record(QStringLiteral("B"));
    dissolve(rootGroupOf(*window), QStringLiteral("Group 1"));
    dockAside(rootGroupOf(*window), QStringLiteral("Top label 1"));
    record(QStringLiteral("C"));
    addGroup(rootGroupOf(*window), QStringLiteral("Extra"));
    moveInto(rootGroupOf(*window), QStringLiteral("Top label 0"), QStringLiteral("Extra"));
    record(QStringLiteral("a"));
    window.reset();

    // Taken between the two windows, as the reference for the bytes on disk after the second one.
    const QByteArray firstIndex = contentOf(indexFile);
    FileTree firstStoredFiles;
    for (const QString& name : recorded.keys()) {
        const QString storedFile = QStringLiteral("persist/perspective_%1.ini").arg(name);
        firstStoredFiles.insert(storedFile, contentOf(storedFile));
        QVERIFY(!firstStoredFiles.value(storedFile).isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("persist/perspective_%1.tmp").arg(name)));
    }

    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(),
             QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a")}));
    for (const QString& name : recorded.keys()) {
        // Starting copies every stored file byte for byte to its working copy.
        QCOMPARE(contentOf(QStringLiteral("persist/perspective_%1.tmp").arg(name)),
                 firstStoredFiles.value(QStringLiteral("persist/perspective_%1.ini").arg(name)));
    }
    // Every step has to change the groups or the layouts: going from "a" to "B" must bring back
    // "Group 1" and remove "Extra".
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("C")}) {
        perspectivesOf(*window).openPerspective(name, rootGroupOf(*window));
        QCOMPARE(groupListsOf(rootGroupOf(*window)), recorded.value(name).first);
        QCOMPARE(layoutsOf(rootGroupOf(*window)), recorded.value(name).second);
    }
    window.reset();

    // A session that opens perspectives but adds and removes none must leave index and stored
    // files unchanged to the last byte.
    QCOMPARE(contentOf(indexFile), firstIndex);
    for (auto stored = firstStoredFiles.cbegin(); stored != firstStoredFiles.cend(); ++stored)
        QCOMPARE(contentOf(stored.key()), stored.value());
}

void TestPerspectiveFiles::removedPerspectiveKeepsItsFiles() {
    auto window = std::make_unique<MainWindow>();
    addPerspective(*window, QStringLiteral("P"));
    addPerspective(*window, QStringLiteral("Q"));
    window.reset();

    // The restart gives both perspectives a working copy, so that there is one for "Q" when it is
    // removed.
    window = std::make_unique<MainWindow>();
    perspectivesOf(*window).removePerspective(QStringLiteral("Q"));
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{QStringLiteral("P")});
    window.reset();

    QCOMPARE(QSettings(indexFile, QSettings::IniFormat).value(QStringLiteral("Perspectives/size")).toInt(),
             1);
    // Removal takes "Q" out of the index but leaves both its files. The working copy of "P" is
    // gone as usual, so "perspective_Q.tmp" is the sole one left.
    QCOMPARE(filesDirectlyIn(folder),
             QStringList({QStringLiteral("perspective_P.ini"), QStringLiteral("perspective_Q.ini"),
                          QStringLiteral("perspective_Q.tmp"), QStringLiteral("perspectives.ini")}));
    QCOMPARE(contentOf(QStringLiteral("persist/perspective_Q.tmp")),
             contentOf(QStringLiteral("persist/perspective_Q.ini")));
}

void TestPerspectiveFiles::missingStoredFileLeavesNoWorkingCopy() {
    writeIndex({{QStringLiteral("Perspectives/size"), 1},
                {QStringLiteral("Perspectives/1/Name"), QStringLiteral("P")},
                {QStringLiteral("Perspectives/1/Group/Top"), QStringList{QStringLiteral("Top label 0")}}});
    // A leftover working copy without a stored file. It must go at the start, or data from an
    // earlier run could pass for that of "P".
    writeFile(QStringLiteral("persist/perspective_P.tmp"), "[Top]\nleft=over\n");

    auto window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{QStringLiteral("P")});
    QVERIFY(!QFileInfo::exists(QStringLiteral("persist/perspective_P.tmp")));
    window.reset();

    // The group lists live in the index, so they survive although there is no stored file, and
    // none is made up for "P".
    QCOMPARE(groupListsOfIndexElement(1),
             GroupLists({{QStringLiteral("Top"), {QStringLiteral("Top label 0")}}}));
    QCOMPARE(filesDirectlyIn(folder), QStringList{QStringLiteral("perspectives.ini")});
}

void TestPerspectiveFiles::duplicateIndexNamesMerge() {
    writeIndex({{QStringLiteral("Perspectives/size"), 2},
                {QStringLiteral("Perspectives/1/Name"), QStringLiteral("P")},
                {QStringLiteral("Perspectives/1/Group/Top"), QStringList{QStringLiteral("first")}},
                {QStringLiteral("Perspectives/1/Group/Child-X"), QStringList{QStringLiteral("x")}},
                {QStringLiteral("Perspectives/2/Name"), QStringLiteral("P")},
                {QStringLiteral("Perspectives/2/Group/Top"), QStringList{QStringLiteral("second")}},
                {QStringLiteral("Perspectives/2/Group/Child-Y"), QStringList{QStringLiteral("y")}}});
    writeFile(QStringLiteral("persist/perspective_P.ini"), "[Top]\nkept=1\n");

    auto window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{QStringLiteral("P")});
    QCOMPARE(contentOf(QStringLiteral("persist/perspective_P.tmp")), QByteArray("[Top]\nkept=1\n"));
    window.reset();

    // For a key that both elements have, the later one wins, so "Top" holds "second". Keys found
    // in one element alone are all kept.
    QCOMPARE(groupListsOfIndexElement(1), GroupLists({{QStringLiteral("Child-X"), {QStringLiteral("x")}},
                                                      {QStringLiteral("Child-Y"), {QStringLiteral("y")}},
                                                      {QStringLiteral("Top"), {QStringLiteral("second")}}}));
    // The merged perspective takes one element; nothing of the second may remain behind it.
    QCOMPARE(keysOf(indexFile).filter(QStringLiteral("Perspectives/2/")), QStringList());
}

void TestPerspectiveFiles::absurdArraySizeReadsElementsPresent_data() {
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QStringList>("expectedNames");
    const QStringList twoElements = {QStringLiteral("1"), QStringLiteral("2")};
    const QStringList both = {QStringLiteral("A"), QStringLiteral("B")};
    // A size that makes no sense must not hide elements: with -1 both are still found.
    QTest::newRow("negative") << QVariant(-1) << twoElements << both;
    QTest::newRow("most negative") << QVariant(INT_MIN) << twoElements << both;
    QTest::newRow("billions beyond") << QVariant(INT_MAX) << twoElements << both;
    QTest::newRow("beyond int") << QVariant(QStringLiteral("99999999999")) << twoElements << both;
    // Element 2 is missing, and the names come from the position in the list: element 1 is "A",
    // element 4000000 is "B".
    QTest::newRow("millions beyond, with a gap")
        << QVariant(5000000) << QStringList({QStringLiteral("1"), QStringLiteral("4000000")}) << both;
    // A plausible size is respected, so element 2 stays unread.
    QTest::newRow("smaller than present") << QVariant(1) << twoElements << QStringList{QStringLiteral("A")};
    // Elements count from 1 and have no leading zeros, so "0", "01" and "x" name none.
    QTest::newRow("not element numbers")
        << QVariant(-1) << QStringList({QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("x")})
        << QStringList();
}

void TestPerspectiveFiles::absurdArraySizeReadsElementsPresent() {
    QFETCH(QVariant, size);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, expectedNames);
    QVariantMap keys = {{QStringLiteral("Perspectives/size"), size}};
    for (int i = 0; i < elements.size(); ++i)
        keys.insert(QStringLiteral("Perspectives/%1/Name").arg(elements.at(i)), QString(QChar(u'A' + i)));
    writeIndex(keys);

    MainWindow window;
    QCOMPARE(perspectivesOf(window).perspectiveNames(), expectedNames);
}

void TestPerspectiveFiles::hostileNamesStayInsideTheFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("self") << QStringLiteral(".");
    QTest::newRow("into the parent") << QStringLiteral("../victim");
    QTest::newRow("two levels up") << QStringLiteral("../../victim");
    // Taken as a path, this is "persist/perspective_/../../victim.ini". It passes through the
    // planted folder "perspective_" and ends at the victim.ini beside "persist".
    QTest::newRow("through a planted folder") << QStringLiteral("/../../victim");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
    // Where a backslash separates folders, the planted "perspective_a" would open the same way
    // out.
    QTest::newRow("backslash") << QStringLiteral("a\\..\\..\\victim");
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("drive") << QStringLiteral("C:victim");
    QTest::newRow("control characters") << QStringLiteral("\n\t\r");
    // The 100 slashes grow to "%2F", 506 bytes in all, so this name is both escaped and shortened.
    QTest::newRow("long and climbing") << QStringLiteral("../").repeated(100) + QStringLiteral("victim");
    QTest::newRow("longest kept as typed")
        << QString(QtMvxUtl::PerspectiveFileName::MaxFileNameBytes - 16, u'x');
}

void TestPerspectiveFiles::hostileNamesStayInsideTheFolder() {
    QFETCH(QString, name);
    // The two files that a climbing name would read or overwrite, one for each extension.
    writeFile(QStringLiteral("victim.ini"), "[Top]\nkeep=1\n");
    writeFile(QStringLiteral("victim.tmp"), "[Top]\nkeep=1\n");
    // Folders a name would have to pass through to leave the perspectives
    // folder if it were taken as a path.
    for (const QString& planted :
         {QStringLiteral("perspective_"), QStringLiteral("perspective_.."), QStringLiteral("perspective_a")})
        QVERIFY(QDir(folder).mkpath(planted));
    writeIndex({{QStringLiteral("Perspectives/size"), 1}, {QStringLiteral("Perspectives/1/Name"), name}});
    // Taken before the first window starts, so that anything written outside by either session
    // shows up as a difference.
    const FileTree outsideBefore = everythingOutsideTheFolder(m_directory->path());

    auto window = std::make_unique<MainWindow>();
    // The index already holds this name, so adding it must replace the entry and not make a second
    // one.
    addPerspective(*window, name);
    window.reset();
    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{name});
    // While the window is open there are three files: the index, the stored file and its working
    // copy. After it closes there are two.
    QStringList files = filesDirectlyIn(folder);
    QCOMPARE(files.size(), 3);
    window.reset();

    QCOMPARE(everythingOutsideTheFolder(m_directory->path()), outsideBefore);
    // The index keeps the name exactly as given, control characters included. Escaping concerns
    // the file name alone.
    QCOMPARE(
        QSettings(indexFile, QSettings::IniFormat).value(QStringLiteral("Perspectives/1/Name")).toString(),
        name);
    files = filesDirectlyIn(folder);
    QCOMPARE(files.size(), 2);
    files.removeOne(QStringLiteral("perspectives.ini"));
    QVERIFY(files.constFirst().startsWith(QStringLiteral("perspective_")));
    QVERIFY(files.constFirst().endsWith(QStringLiteral(".ini")));
}

void TestPerspectiveFiles::removedPerspectivesLeaveNoIndexKeys() {
    auto window = std::make_unique<MainWindow>();
    // "A" gets a list for "Extra" that "B" does not have, so a key left over from "A" could not go
    // unnoticed.
    addGroup(rootGroupOf(*window), QStringLiteral("Extra"));
    addPerspective(*window, QStringLiteral("A"));
    dissolve(rootGroupOf(*window), QStringLiteral("Extra"));
    addPerspective(*window, QStringLiteral("B"));
    window.reset();

    window = std::make_unique<MainWindow>();
    perspectivesOf(*window).removePerspective(QStringLiteral("A"));
    window.reset();

    // B is now the first element, where A's group "Extra" used to be.
    QCOMPARE(groupListsOfIndexElement(1), demoGroupLists);
    // Seven keys: the size, the name of "B" and its five group lists.
    QCOMPARE(keysOf(indexFile).size(), 2 + demoGroupLists.size());
    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{QStringLiteral("B")});
}

void TestPerspectiveFiles::earlierWorkingCopyKeysNeverReappear_data() {
    QTest::addColumn<bool>("earlierPerspectiveHadExtraGroup");
    QTest::newRow("left over from an earlier run") << false;
    QTest::newRow("same name made before") << true;
}

void TestPerspectiveFiles::earlierWorkingCopyKeysNeverReappear() {
    QFETCH(bool, earlierPerspectiveHadExtraGroup);
    // Holds a section for a group that does not exist and a foreign key in one that does, so both
    // kinds of leftover would be seen.
    writeFile(QStringLiteral("persist/perspective_P.tmp"), "[Child-Ghost]\nstate=1\n[Top]\nstale=1\n");
    auto window = std::make_unique<MainWindow>();
    // Here the earlier content comes from the same session: the first "P" records "Extra", and the
    // second must not inherit its section.
    if (earlierPerspectiveHadExtraGroup) {
        addGroup(rootGroupOf(*window), QStringLiteral("Extra"));
        addPerspective(*window, QStringLiteral("P"));
        dissolve(rootGroupOf(*window), QStringLiteral("Extra"));
    }
    addPerspective(*window, QStringLiteral("P"));
    window.reset();

    QSettings stored(QStringLiteral("persist/perspective_P.ini"), QSettings::IniFormat);
    QStringList groups = stored.childGroups();
    groups.sort();
    QCOMPARE(groups, demoGroupLists.keys());
    QVERIFY(!stored.contains(QStringLiteral("Top/stale")));
}

void TestPerspectiveFiles::failedReplaceKeepsStoredFile() {
    auto window = std::make_unique<MainWindow>();
    addPerspective(*window, QStringLiteral("P"));
    window.reset();
    const QByteArray stored = contentOf(QStringLiteral("persist/perspective_P.ini"));
    // contentOf() also returns nothing for a missing file, so without this check the last
    // comparison could pass with no file at all.
    QVERIFY(!stored.isEmpty());

    window = std::make_unique<MainWindow>();
    // A folder in place of the working copy can be neither written nor read.
    QVERIFY(QFile::remove(QStringLiteral("persist/perspective_P.tmp")));
    QVERIFY(QDir(folder).mkdir(QStringLiteral("perspective_P.tmp")));
    // Destroying the window tries to put the working copy in place and cannot. The stored file
    // must then keep its old bytes and be neither emptied nor removed.
    window.reset();

    QCOMPARE(contentOf(QStringLiteral("persist/perspective_P.ini")), stored);
}

void TestPerspectiveFiles::openingFollowsEditedIndex_data() {
    QTest::addColumn<GroupLists>("indexed");
    QTest::addColumn<GroupLists>("expected");
    QTest::addColumn<QStringList>("dialogs");
    // "New" stands where "Top label 0" was, because that panel moves into the new group.
    const QStringList topWithNew = {QStringLiteral("Group 0"), QStringLiteral("Group 1"),
                                    QStringLiteral("New"), QStringLiteral("Top label 1"),
                                    QStringLiteral("Top label 2")};
    // "Nobody" is no dock widget of the window, so it drops out of the expected list without a
    // dialog.
    QTest::newRow("group that does not exist")
        << demoGroupListsWith(
               {{QStringLiteral("Top"), topWithNew},
                {QStringLiteral("Child-New"), {QStringLiteral("Nobody"), QStringLiteral("Top label 0")}}})
        << demoGroupListsWith({{QStringLiteral("Top"), topWithNew},
                               {QStringLiteral("Child-New"), {QStringLiteral("Top label 0")}}})
        << QStringList();
    // "Top" holds "Outer", which holds "Inner", which holds "Top label 0". By key "Child-Inner"
    // comes before "Child-Outer", so the contained group is listed ahead of the one around it.
    const GroupLists nested = {
        {QStringLiteral("Child-Outer"), {QStringLiteral("Inner")}},
        {QStringLiteral("Child-Inner"), {QStringLiteral("Top label 0")}},
        {QStringLiteral("Top"),
         {QStringLiteral("Group 0"), QStringLiteral("Group 1"), QStringLiteral("Outer"),
          QStringLiteral("Top label 1"), QStringLiteral("Top label 2")}}};
    QTest::newRow("groups nested in each other")
        << demoGroupListsWith(nested) << demoGroupListsWith(nested) << QStringList();
    // With no group listed, all groups disappear and their panels end up in the root group.
    QTest::newRow("no group lists") << GroupLists() << GroupLists({{QStringLiteral("Top"), demoPanels}})
                                    << QStringList();
    // The nameless group is reported and skipped, and the rest opens as usual. "Top label 0" is
    // also listed under "Top" and stays there.
    QTest::newRow("key without group name")
        << demoGroupListsWith({{QStringLiteral("Child-"), {QStringLiteral("Top label 0")}}}) << demoGroupLists
        << QStringList{QStringLiteral("critical|Error|Group must have a non-empty name")};
}

void TestPerspectiveFiles::openingFollowsEditedIndex() {
    QFETCH(GroupLists, indexed);
    QFETCH(GroupLists, expected);
    QFETCH(QStringList, dialogs);
    writeIndexOfOnePerspective(indexed);
    MainWindow window;

    // Supplies one Ok per expected dialog; rows that expect none supply no answer.
    DialogScript script(QList<DialogScript::Answer>(dialogs.size(), DialogScript::press(QMessageBox::Ok)));
    openPerspective(window, QStringLiteral("P"));
    // A transcript entry has fields divided by '|'. The first three, such as "critical|Error|Group
    // must have a non-empty name", are compared and the rest is cut off.
    QStringList shown = script.transcript();
    for (QString& dialog : shown)
        dialog = dialog.section(u'|', 0, 2);
    QCOMPARE(shown, dialogs);
    QCOMPARE(groupListsOf(rootGroupOf(window)), expected);
}

void TestPerspectiveFiles::openingCyclicIndexLosesNothing_data() {
    QTest::addColumn<GroupLists>("changes");
    QTest::newRow("group inside itself") << GroupLists(
        {{QStringLiteral("Child-Group 0"), {QStringLiteral("Group 0"), QStringLiteral("ZInner 0/0")}}});
    // "Group 0" still lists "SubGroup 0", which now lists "Group 0". The three SubInner 0 panels
    // are then in no list at all, yet must not be lost.
    QTest::newRow("groups inside each other")
        << GroupLists({{QStringLiteral("Child-SubGroup 0"), {QStringLiteral("Group 0")}}});
    // "SubGroup 0" lists "Group 1", that lists "SubGroup 1", that "Group 0", and that "SubGroup 0"
    // again. "Top" names none of them, so the ring cannot be reached from the root.
    QTest::newRow("three groups in a ring")
        << GroupLists({{QStringLiteral("Child-SubGroup 0"), {QStringLiteral("Group 1")}},
                       {QStringLiteral("Child-SubGroup 1"), {QStringLiteral("Group 0")}},
                       {QStringLiteral("Top"), {QStringLiteral("Top label 0")}}});
}

void TestPerspectiveFiles::openingCyclicIndexLosesNothing() {
    QFETCH(GroupLists, changes);
    writeIndexOfOnePerspective(demoGroupListsWith(changes));
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    const QStringList dockWidgets = allDockWidgetNames(root);

    openPerspective(window, QStringLiteral("P"));
    // A cycle has no correct arrangement, so the test asks for less: no dock widget lost or
    // doubled, and the same five groups as before. Which panel ends up where is left open.
    QCOMPARE(allDockWidgetNames(root), dockWidgets);
    QCOMPARE(groupListsOf(root).keys(), demoGroupLists.keys());
}

void TestPerspectiveFiles::damagedLayoutDataOpensNothing_data() {
    QTest::addColumn<Corruption>("corrupt");
    QTest::addColumn<bool>("opens");
    // Shows that the setup opens when nothing is damaged. Without it the other rows could pass
    // because opening never works.
    QTest::newRow("intact") << Corruption([](const QString&) {}) << true;
    QTest::newRow("stored file missing")
        << Corruption([](const QString& file) { QFile::remove(file); }) << false;
    QTest::newRow("empty file") << Corruption([](const QString& file) { writeFile(file, QByteArray()); })
                                << false;
    QTest::newRow("random bytes") << Corruption([](const QString& file) {
        writeFile(file, randomBytes(4096));
    }) << false;
    // The length stays right and the INI file stays readable, so the damage has to be noticed in
    // the layout data itself.
    QTest::newRow("layout data random")
        << changingLayoutData([](const QByteArray& data) { return randomBytes(data.size()); }) << false;
    QTest::newRow("layout data cut in half")
        << changingLayoutData([](const QByteArray& data) { return data.left(data.size() / 2); }) << false;
    QTest::newRow("layout data empty")
        << changingLayoutData([](const QByteArray&) { return QByteArray(); }) << false;
    // One byte less in one of the nested groups is enough to keep the whole perspective closed,
    // however intact the other layouts are.
    QTest::newRow("one group's layout cut") << Corruption([](const QString& file) {
        QSettings settings(file, QSettings::IniFormat);
        const QString key = QStringLiteral("Child-SubGroup 0/Perspectives/1/State");
        // Makes sure the key is where the test expects it. On failure the macro leaves just this
        // function, and the row is still marked as failed.
        QVERIFY(settings.contains(key));
        settings.setValue(key, settings.value(key).toByteArray().chopped(1));
    }) << false;
    // Removing a section name takes all keys below it, so this group has no layout while the
    // others keep theirs.
    QTest::newRow("one group's layout missing") << Corruption([](const QString& file) {
        QSettings(file, QSettings::IniFormat).remove(QStringLiteral("Child-SubGroup 0"));
    }) << false;
    // The layout data stays intact but now belongs to "Q", so the root group has none for "P".
    QTest::newRow("layout of another perspective") << Corruption([](const QString& file) {
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("Top/Perspectives/1/Name"), "Q");
    }) << false;
}

// Opening either reaches the recorded arrangement or, when any group's layout
// cannot be read, leaves the window exactly as it was and says nothing.
void TestPerspectiveFiles::damagedLayoutDataOpensNothing() {
    QFETCH(Corruption, corrupt);
    QFETCH(bool, opens);
    const QString storedFile = QStringLiteral("persist/perspective_P.ini");
    auto window = std::make_unique<MainWindow>();
    // The recorded arrangement must differ from what a new window shows, or opening and not
    // opening would look the same.
    dissolve(rootGroupOf(*window), QStringLiteral("Group 1"));
    dockAside(rootGroupOf(*window), QStringLiteral("Top label 0"));
    addPerspective(*window, QStringLiteral("P"));
    const GroupLists recordedGroups = groupListsOf(rootGroupOf(*window));
    const Layouts recordedLayouts = layoutsOf(rootGroupOf(*window));
    window.reset();

    // The damage has to fall between the two windows: the first writes the stored file when it is
    // destroyed, the second copies it when it starts.
    corrupt(storedFile);
    window = std::make_unique<MainWindow>();
    const GroupLists groupsBefore = groupListsOf(rootGroupOf(*window));
    const Layouts layoutsBefore = layoutsOf(rootGroupOf(*window));
    // The signal must not be sent for a perspective that cannot be opened, so the layouts have to
    // be checked before anything is announced or moved.
    QSignalSpy opening(&perspectivesOf(*window), SIGNAL(openingPerspective()));
    openPerspective(*window, QStringLiteral("P"));
    QCOMPARE(opening.count(), opens ? 1 : 0);
    QCOMPARE(groupListsOf(rootGroupOf(*window)), opens ? recordedGroups : groupsBefore);
    QCOMPARE(layoutsOf(rootGroupOf(*window)), opens ? recordedLayouts : layoutsBefore);
}

// These tests create real windows, so they need a full application object. The moc file belongs to
// the Q_OBJECT class defined above.
QTEST_MAIN(TestPerspectiveFiles)
#include "tst_perspectivefiles.moc"
