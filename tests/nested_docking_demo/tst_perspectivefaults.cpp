/*
 * Checks what stays on disk when saving perspectives meets a fault: a failing or short write, a
 * full disk, a read-only folder, a plain file or folder in the wrong place, or links. Destroying a
 * MainWindow is what saves, so a test resets one window to store a good state, takes a snapshot of
 * the folder, changes the groups in a second window and resets that under the fault. The outcome
 * is judged from the files and then by a fresh window that opens the perspectives. The helpers all
 * use one relative folder name, so each test depends on the working directory set up before it.
 */
#include "PerspectiveFolderCheck.h"
#include "PerspectiveTestTree.h"
#include "PerspectivesManager.h"
#include "SafeFileWriter.h"
#include "TemporaryWorkingDirectory.h"

#include <QtCore/QProcess>
#include <QtCore/QStorageInfo>
#include <QtTest/QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using QtMvxUtl::PerspectivesManager;
using QtMvxUtl::SafeFileWriter;

namespace {

using FileContents = QMap<QString, QByteArray>;

const QString folder = QStringLiteral("persist");
// The order matters: the list is compared directly with perspectiveNames() and with the keys of
// the index, and the write numbers in failedWriteKeepsOldFiles_data() count A first and C third.
const QStringList threePerspectives = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
// The key that addExtraGroup() leaves in the group lists. Its presence tells a newly saved
// perspective from the one saved before.
const QString extraGroupKey = QStringLiteral("Child-Extra");

// The manager is dereferenced unchecked, so the root group must have one.
PerspectivesManager& perspectivesOf(MainWindow& window) {
    return *rootGroupOf(window).perspectivesManager();
}

// A name that already exists is recorded again with the present groups; the tests rely on this to
// make the second save differ from the first.
void addPerspectives(MainWindow& window, const QStringList& names) {
    for (const QString& name : names)
        perspectivesOf(window).addPerspective(name, rootGroupOf(window));
}

// A change every perspective made afterwards records in its group lists.
void addExtraGroup(MainWindow& window) {
    addGroup(rootGroupOf(window), QStringLiteral("Extra"));
    moveInto(rootGroupOf(window), QStringLiteral("Top label 0"), QStringLiteral("Extra"));
}

// Every file directly in the folder, with its content; a folder in it is
// listed with a trailing slash.
FileContents contentsOf(const QString& path) {
    FileContents result;
    // Hidden and system entries are included so that a leftover working copy or a broken link
    // shows up as a difference between two snapshots.
    for (const QFileInfo& entry :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // A file that cannot be opened is listed with empty content, the same as an empty file.
        QFile file(entry.filePath());
        if (entry.isDir())
            result.insert(entry.fileName() + u'/', QByteArray());
        else
            result.insert(entry.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return result;
}

// Gives an empty array for a missing file as well as for an empty one, so compare it with content
// that is not empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check returns from this helper only. The test is marked as failed, but its function
// runs on; the same goes for the other helpers that use QVERIFY or QCOMPARE.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The next start lists every perspective and opens each whole.
void verifyNextStartOpens(const QStringList& names) {
    // Read before the window starts, so the expected lists come from the files as the fault left
    // them and not from anything this window does.
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    MainWindow window;
    QCOMPARE(perspectivesOf(window).perspectiveNames(), names);
    for (const QString& name : names) {
        perspectivesOf(window).openPerspective(name, rootGroupOf(window));
        QCOMPARE(groupListsOf(rootGroupOf(window)), indexed.value(name));
    }
}

// True only if the program started, ended within QProcess's default wait and returned 0; a program
// that is not installed gives false.
bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Uses the effective user, since that decides whether mounting is allowed. Elsewhere than on Unix
// it is false, so no mount is tried.
bool isRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// A file system mounted on a folder for as long as the object lives: a small
// tmpfs, or the folder itself bound read-only. Needs root.
class Mount {
public:
    // The path must be an existing folder. Without root the && stops before any process starts,
    // and m_mounted stays false, so there is nothing to undo later.
    bool mountTmpfs(const QString& path, qint64 bytes) {
        m_path = path;
        m_mounted = isRoot() && run(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                     QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), path});
        return m_mounted;
    }
    // Takes two steps: bind the folder onto itself, then remount that bind read-only. m_mounted
    // records the first step alone, so if the remount fails this returns false and the destructor
    // still removes the bind.
    bool bindReadOnly(const QString& path) {
        m_path = path;
        m_mounted = isRoot() && run(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path});
        return m_mounted &&
               run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), path});
    }
    void unmount() {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_path});
        // Keeps the destructor from running umount a second time after an explicit call.
        m_mounted = false;
    }
    ~Mount() { unmount(); }

private:
    QString m_path;
    bool m_mounted = false;
};

// Takes free space down to about the given number of bytes.
void fillUpTo(const QString& path, qint64 bytesLeft) {
    const qint64 available = QStorageInfo(path).bytesAvailable();
    QVERIFY(available > bytesLeft);
    QFile filler(path + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // Writes whole blocks only, so up to 4095 bytes more than asked may stay free. With 20000
    // available and 4096 to leave, 15904 may be used: three blocks (12288) fit, a fourth would
    // make 16384, and 7712 bytes remain.
    for (qint64 written = 0; written + block.size() <= available - bytesLeft; written += block.size())
        QCOMPARE(filler.write(block), block.size());
    // QFile buffers small writes, so a lack of space may show only here; the flush also makes sure
    // the space is really taken before the test goes on.
    QVERIFY(filler.flush());
}

} // namespace

class TestPerspectiveFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void failedWriteKeepsOldFiles_data();
    void failedWriteKeepsOldFiles();
    void fullDiskKeepsOldFiles_data();
    void fullDiskKeepsOldFiles();
    void readOnlyFolderOpensAndKeepsFiles();
    void plainFileInPlaceOfFolder();
    void storedFileThatIsFolderStaysAsItIs();
    void linksOutOfTheFolderAreReplacedNotFollowed();

private:
    // Made anew for every test function and every data row, because Qt Test runs init() and
    // cleanup() around each of them.
    std::unique_ptr<TemporaryWorkingDirectory> m_directory;
};

void TestPerspectiveFaults::init() {
    m_directory = std::make_unique<TemporaryWorkingDirectory>();
}

void TestPerspectiveFaults::cleanup() {
    // The write function is set through a static call and would stay in force for later tests,
    // while the one used here captures local variables by reference.
    SafeFileWriter::setWriteFunctionForTesting({});
    m_directory.reset();
}

void TestPerspectiveFaults::failedWriteKeepsOldFiles_data() {
    // Counts from 1. keptOld names the perspectives that must still have their old file and old
    // index entry afterwards.
    QTest::addColumn<int>("failingWrite");
    QTest::addColumn<bool>("shortWriteReportedWhole");
    QTest::addColumn<QStringList>("keptOld");
    // Saving writes the stored files of A, B and C, then the index, then
    // the marker that makes the new files final.
    QTest::newRow("first stored file fails") << 1 << false << QStringList{QStringLiteral("A")};
    QTest::newRow("first stored file short") << 1 << true << QStringList{QStringLiteral("A")};
    QTest::newRow("last stored file fails") << 3 << false << QStringList{QStringLiteral("C")};
    QTest::newRow("last stored file short") << 3 << true << QStringList{QStringLiteral("C")};
    // By the fourth write the new files of A, B and C have been written, yet all three must come
    // out old: without a new index none of them may become final. A failing stored file, in
    // contrast, holds back only its own perspective.
    QTest::newRow("index fails") << 4 << false << threePerspectives;
    QTest::newRow("index short") << 4 << true << threePerspectives;
    QTest::newRow("commit marker fails") << 5 << false << threePerspectives;
}

void TestPerspectiveFaults::failedWriteKeepsOldFiles() {
    QFETCH(int, failingWrite);
    QFETCH(bool, shortWriteReportedWhole);
    QFETCH(QStringList, keptOld);
    auto window = std::make_unique<MainWindow>();
    addPerspectives(*window, threePerspectives);
    window.reset();
    const FileContents before = contentsOf(folder);
    const IndexedPerspectives indexedBefore = indexedPerspectives(folder);

    window = std::make_unique<MainWindow>();
    addExtraGroup(*window);
    addPerspectives(*window, threePerspectives);
    int writes = 0;
    SafeFileWriter::setWriteFunctionForTesting([&](QFile& file, const QByteArray& content) -> qint64 {
        // With failingWrite 3, the writes for A and B go through, the one for C fails, and the
        // index and marker are written normally.
        if (++writes != failingWrite)
            return file.write(content);
        if (!shortWriteReportedWhole)
            return -1;
        // Half the content lands while the full size is reported, so the return value cannot
        // reveal the loss; only a look at the written file can.
        file.write(content.left(content.size() / 2));
        return content.size();
    });
    // The save happens in here, so the write function must be set before this line and cleared
    // after it.
    window.reset();
    SafeFileWriter::setWriteFunctionForTesting({});

    // Shows that the save got as far as the write meant to fail.
    QVERIFY(writes >= failingWrite);
    QCOMPARE(damageIn(folder), QStringList());
    const FileContents after = contentsOf(folder);
    // The same names as before means that no working copy or marker is left behind and no stored
    // file is lost.
    QCOMPARE(after.keys(), before.keys());
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    for (const QString& name : threePerspectives) {
        const QString storedFile = QFileInfo(storedFileOf(folder, name)).fileName();
        const bool kept = keptOld.contains(name);
        // Compares two truth values, so it checks both ways: a kept file must be identical byte
        // for byte, and any other must have changed.
        QCOMPARE(after.value(storedFile) == before.value(storedFile), kept);
        QCOMPARE(indexed.value(name) == indexedBefore.value(name), kept);
        QCOMPARE(indexed.value(name).contains(extraGroupKey), !kept);
    }
    // Here the index must be unchanged too. In the rows where one stored file fails it does
    // change, as it takes in the new groups of the other two.
    if (keptOld == threePerspectives)
        QCOMPARE(after, before);
    verifyNextStartOpens(threePerspectives);
}

void TestPerspectiveFaults::fullDiskKeepsOldFiles_data() {
    QTest::addColumn<qint64>("bytesLeft");
    QTest::newRow("nothing left") << qint64(0);
    QTest::newRow("4 KiB left") << qint64(4096);
    QTest::newRow("12 KiB left") << qint64(12288);
    QTest::newRow("24 KiB left") << qint64(24576);
}

// Every file written on the full disk is either refused as a whole or lands
// as a whole, whatever Qt's own writers report.
void TestPerspectiveFaults::fullDiskKeepsOldFiles() {
    QFETCH(qint64, bytesLeft);
    // The mount needs an existing folder to sit on.
    QVERIFY(QDir().mkdir(folder));
    // Declared before the window so that, if a check returns early, the window is destroyed and
    // saves before the file system is unmounted.
    Mount tmpfs;
    if (!tmpfs.mountTmpfs(folder, 512 * 1024))
        QSKIP("mounting a tmpfs needs root");
    auto window = std::make_unique<MainWindow>();
    addPerspectives(*window, threePerspectives);
    window.reset();
    const FileContents before = contentsOf(folder);
    const IndexedPerspectives indexedBefore = indexedPerspectives(folder);

    window = std::make_unique<MainWindow>();
    addExtraGroup(*window);
    addPerspectives(*window, threePerspectives);
    // Filled only now, after the new perspectives exist in memory and just before the reset that
    // saves them.
    fillUpTo(folder, bytesLeft);
    window.reset();

    QCOMPARE(damageIn(folder), QStringList());
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    QCOMPARE(indexed.keys(), threePerspectives);
    for (const QString& name : threePerspectives) {
        const QString storedFile = QFileInfo(storedFileOf(folder, name)).fileName();
        // How many files fit is not fixed, so whether a perspective was kept is read from the
        // index, and the stored file or the new group must then agree with it.
        const bool kept = indexed.value(name) == indexedBefore.value(name);
        QVERIFY(kept ? contentOf(storedFileOf(folder, name)) == before.value(storedFile)
                     : indexed.value(name).contains(extraGroupKey));
    }
    QFile::remove(folder + QStringLiteral("/filler"));
    verifyNextStartOpens(threePerspectives);
}

void TestPerspectiveFaults::readOnlyFolderOpensAndKeepsFiles() {
    auto window = std::make_unique<MainWindow>();
    addPerspectives(*window, {QStringLiteral("Q")});
    // Dissolving a group between the two makes P differ from Q and from a fresh window, so opening
    // P later has something to restore.
    dissolve(rootGroupOf(*window), QStringLiteral("Group 1"));
    addPerspectives(*window, {QStringLiteral("P")});
    const GroupLists recorded = groupListsOf(rootGroupOf(*window));
    const Layouts recordedLayouts = layoutsOf(rootGroupOf(*window));
    window.reset();
    const FileContents before = contentsOf(folder);

    Mount readOnly;
    // Root is not held back by permission bits, hence the bind mount. For other users, taking away
    // write permission on the folder stops files in it from being created, renamed or removed.
    if (!isRoot())
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    else if (!readOnly.bindReadOnly(folder))
        QSKIP("a read-only bind mount could not be made");
    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(),
             QStringList({QStringLiteral("P"), QStringLiteral("Q")}));
    perspectivesOf(*window).openPerspective(QStringLiteral("P"), rootGroupOf(*window));
    QCOMPARE(groupListsOf(rootGroupOf(*window)), recorded);
    QCOMPARE(layoutsOf(rootGroupOf(*window)), recordedLayouts);
    // Adding R and removing Q gives the closing window changes to save, none of which may reach
    // the folder.
    addPerspectives(*window, {QStringLiteral("R")});
    perspectivesOf(*window).removePerspective(QStringLiteral("Q"));
    window.reset();
    QCOMPARE(contentsOf(folder), before);

    // Must come before the permissions are set, which a read-only mount would refuse. It does
    // nothing when no mount was made.
    readOnly.unmount();
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    verifyNextStartOpens({QStringLiteral("P"), QStringLiteral("Q")});
}

void TestPerspectiveFaults::plainFileInPlaceOfFolder() {
    writeFile(folder, "not a folder");
    auto window = std::make_unique<MainWindow>();
    QVERIFY(perspectivesOf(*window).perspectiveNames().isEmpty());
    addPerspectives(*window, {QStringLiteral("P")});
    const GroupLists recorded = groupListsOf(rootGroupOf(*window));
    dissolve(rootGroupOf(*window), QStringLiteral("Group 0"));
    // Kept in memory while the program runs.
    perspectivesOf(*window).openPerspective(QStringLiteral("P"), rootGroupOf(*window));
    QCOMPARE(groupListsOf(rootGroupOf(*window)), recorded);
    window.reset();

    QVERIFY(QFileInfo(folder).isFile());
    QCOMPARE(contentOf(folder), QByteArray("not a folder"));
    // Nothing may have been created beside the plain file either.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{folder});
}

void TestPerspectiveFaults::storedFileThatIsFolderStaysAsItIs() {
    auto window = std::make_unique<MainWindow>();
    addPerspectives(*window, {QStringLiteral("P"), QStringLiteral("Q")});
    window.reset();
    const IndexedPerspectives indexedBefore = indexedPerspectives(folder);
    const QString storedP = storedFileOf(folder, QStringLiteral("P"));
    QVERIFY(QFile::remove(storedP));
    QVERIFY(QDir().mkpath(storedP));
    // A folder with something in it can be neither deleted as a file nor replaced by renaming a
    // file over it.
    writeFile(storedP + QStringLiteral("/inside"), "kept");

    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(),
             QStringList({QStringLiteral("P"), QStringLiteral("Q")}));
    QSignalSpy opening(&perspectivesOf(*window), SIGNAL(openingPerspective()));
    const GroupLists groupsBefore = groupListsOf(rootGroupOf(*window));
    perspectivesOf(*window).openPerspective(QStringLiteral("P"), rootGroupOf(*window));
    // The opening is given up before the signal is sent, so listeners hear nothing and the groups
    // stay as they were.
    QCOMPARE(opening.count(), 0);
    QCOMPARE(groupListsOf(rootGroupOf(*window)), groupsBefore);
    addExtraGroup(*window);
    addPerspectives(*window, {QStringLiteral("P"), QStringLiteral("Q")});
    window.reset();

    QCOMPARE(contentOf(storedP + QStringLiteral("/inside")), QByteArray("kept"));
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    // P keeps its old index entry along with its place on disk, while Q is saved in full: one
    // blocked file does not stop the others.
    QCOMPARE(indexed.value(QStringLiteral("P")), indexedBefore.value(QStringLiteral("P")));
    QVERIFY(indexed.value(QStringLiteral("Q")).contains(extraGroupKey));
    // Only Q is checked for damage, as a folder still stands where P's stored file should be.
    QCOMPARE(damageOf(folder, QStringLiteral("Q"), indexed.value(QStringLiteral("Q")).keys()), QString());
    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(),
             QStringList({QStringLiteral("P"), QStringLiteral("Q")}));
    perspectivesOf(*window).openPerspective(QStringLiteral("Q"), rootGroupOf(*window));
    QCOMPARE(groupListsOf(rootGroupOf(*window)), indexed.value(QStringLiteral("Q")));
}

void TestPerspectiveFaults::linksOutOfTheFolderAreReplacedNotFollowed() {
    auto window = std::make_unique<MainWindow>();
    addPerspectives(*window, {QStringLiteral("P")});
    window.reset();
    QVERIFY(QDir().mkdir(QStringLiteral("outside")));
    // The index and P's stored file now live outside, reached through links;
    // a link also stands where Q's working copy will be.
    const QMap<QString, QString> links = {{QStringLiteral("perspectives.ini"), QStringLiteral("index.ini")},
                                          {QStringLiteral("perspective_P.ini"), QStringLiteral("stored.ini")},
                                          {QStringLiteral("perspective_Q.tmp"), QStringLiteral("work.tmp")}};
    for (auto link = links.cbegin(); link != links.cend(); ++link) {
        const QString inside = folder + u'/' + link.key();
        const QString outside = QStringLiteral("outside/") + link.value();
        // The index and P's file exist and are moved out; nothing exists yet for Q's working copy,
        // so a foreign file is made for its link to point to.
        if (QFileInfo::exists(inside))
            QVERIFY(QFile::rename(inside, outside));
        else
            writeFile(outside, "[Top]\nmine=1\n");
        // The target is absolute because a relative one would be resolved from the folder that
        // holds the link, not from the current directory.
        QVERIFY(QFile::link(QDir::current().absoluteFilePath(outside), inside));
    }
    const FileContents outsideBefore = contentsOf(QStringLiteral("outside"));

    window = std::make_unique<MainWindow>();
    QCOMPARE(perspectivesOf(*window).perspectiveNames(), QStringList{QStringLiteral("P")});
    addExtraGroup(*window);
    addPerspectives(*window, {QStringLiteral("P"), QStringLiteral("Q")});
    QTest::qWait(10);
    window.reset();

    // A save that wrote through any of the links would change one of these files.
    QCOMPARE(contentsOf(QStringLiteral("outside")), outsideBefore);
    // isSymLink() is also false when nothing exists under the name, as may be the case for a
    // working copy after the save.
    for (const QString& name : links.keys())
        QVERIFY2(!QFileInfo(folder + u'/' + name).isSymLink(), qPrintable(name));
    QCOMPARE(damageIn(folder), QStringList());
    verifyNextStartOpens({QStringLiteral("P"), QStringLiteral("Q")});
}

// Supplies main() with the application object the windows need. The moc file is included below
// because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(TestPerspectiveFaults)
#include "tst_perspectivefaults.moc"
