/*
 * Checks how a set of named layout states is edited in memory, saved to a QSettings group and
 * loaded back. Every test gets its own temporary INI file; values are written through one settings
 * object, which is then destroyed and replaced so that loading starts from what reached the file.
 * load() takes a predicate that judges each state, so a test can demand real layout bytes or let
 * anything pass. Much of the code feeds load() sizes, elements and files that do not fit together
 * and checks what it keeps, what it warns about and that it leaves the file alone.
 */
#include <qtmorvex/LayoutStateCodec.h>
#include <qtmorvex/PerspectiveStore.h>

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using mvx::CPerspectiveStore;
using mvx::LayoutStateCodec;

namespace {

// Encodes a docked area with one open tab, which is also the current one. Different names give
// different bytes, so a test can tell which state it got back.
QByteArray layoutWith(const QString& dockWidgetName) {
    mvx::LayoutAreaState area;
    area.tabs.append(mvx::LayoutTabState{dockWidgetName, false});
    area.currentName = dockWidgetName;
    mvx::LayoutState state;
    state.root = mvx::LayoutNodeState::makeArea(area);
    return LayoutStateCodec::encode(state, 0, true);
}

// Decodes with version 0, the version that layoutWith() encodes with; the two must change
// together.
bool isLayoutState(const QByteArray& state) {
    return LayoutStateCodec::decode(state, 0).has_value();
}

// For tests about which elements are visited: those write no State key, so a real check would
// reject every element.
bool acceptAll(const QByteArray&) {
    return true;
}

} // namespace

class TestPerspectiveStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void editing();
    void saveLoadRoundTrip();
    void saveRemovesItsStaleKeysOnly();
    void loadReplacesTheSet();
    void loadSkipsInvalidElementsAndLeavesTheFile();
    void loadVisitsOnlyPresentElements_data();
    void loadVisitsOnlyPresentElements();
    void loadSurvivesGarbageFiles_data();
    void loadSurvivesGarbageFiles();

private:
    // A fresh settings object on the same file, as a later run would open it.
    QSettings& reopened();
    void writeElement(int number, const QVariant& name, const QVariant& state);

    // Declared before the settings so that it is destroyed after them: QSettings writes pending
    // changes in its destructor and needs the directory to exist.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_settings;
    QString m_path;
};

// Qt Test calls this before every test function and every data row, so no keys carry over from one
// to the next.
void TestPerspectiveStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("perspectives.ini");
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

void TestPerspectiveStore::cleanup() {
    // Must come before the directory goes, for the settings may still write to their file here.
    m_settings.reset();
    m_dir.reset();
}

// The returned reference is valid until the next call. The new object has no group open, so
// callers must begin theirs again.
QSettings& TestPerspectiveStore::reopened() {
    // Without this reset the assignment below would construct the new object while the old one
    // still held unwritten changes.
    m_settings.reset(); // writes what it holds
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    return *m_settings;
}

// An invalid QVariant leaves its key out altogether, whereas an empty string is a valid value and
// is written. Elements 2 and 3 of the skipping test depend on that difference.
void TestPerspectiveStore::writeElement(int number, const QVariant& name, const QVariant& state) {
    const QString prefix = QStringLiteral("Top/Perspectives/%1/").arg(number);
    if (name.isValid())
        m_settings->setValue(prefix + "Name", name);
    if (state.isValid())
        m_settings->setValue(prefix + "State", state);
}

void TestPerspectiveStore::editing() {
    CPerspectiveStore store;
    QVERIFY(store.isEmpty());
    store.insert("b", "1");
    store.insert("a", "2");
    // A second insert under the same name replaces the value: "b" ends up as "3" and is listed
    // once.
    store.insert("b", "3");
    QCOMPARE(store.names(), QStringList({"a", "b"}));
    QCOMPARE(store.value("b"), QByteArray("3"));
    QVERIFY(store.value("unknown").isEmpty());

    store.insert("c", "4");
    // Names that are not in the set are passed over, and the rest of the list is still removed.
    store.remove(QStringList({"a", "unknown", "c"}));
    QCOMPARE(store.names(), QStringList({"b"}));
    QVERIFY(!store.contains("a"));
    store.remove("b");
    QVERIFY(store.isEmpty());

    store.insert("d", "5");
    store.clear();
    QVERIFY(store.isEmpty());
}

void TestPerspectiveStore::saveLoadRoundTrip() {
    CPerspectiveStore store;
    store.insert("B", layoutWith("Files"));
    store.insert("a", layoutWith("Editor"));
    store.insert("C", layoutWith("Output"));
    // Slash, equals sign, semicolon and brackets all have a meaning in settings keys or INI files.
    // The name survives because it is stored as a value under a numbered element, not as part of a
    // key.
    store.insert(QString::fromUtf8("Ü / Sicht=1; [x]"), layoutWith("Log"));
    m_settings->beginGroup("Top");
    store.save(*m_settings);
    m_settings->endGroup();

    QSettings& settings = reopened();
    settings.beginGroup("Top");
    CPerspectiveStore loaded;
    QCOMPARE(loaded.load(settings, isLayoutState), 4);
    QVERIFY(loaded == store);
    // The order goes by character code and not by alphabet: B (66), C (67), a (97), Ü (220).
    QCOMPARE(loaded.names(), QStringList({"B", "C", "a", QString::fromUtf8("Ü / Sicht=1; [x]")}));
    // Saved in the same order as listed.
    QCOMPARE(settings.value("Perspectives/1/Name").toString(), QString("B"));
    QCOMPARE(settings.value("Perspectives/3/Name").toString(), QString("a"));
}

void TestPerspectiveStore::saveRemovesItsStaleKeysOnly() {
    CPerspectiveStore store;
    for (const char* name : {"one", "two", "three"})
        store.insert(name, layoutWith(name));
    m_settings->setValue("Top/Unrelated", 42);
    // Same key names under another group, to show that save() clears the array of the current
    // group alone.
    m_settings->setValue("Child-Group/Perspectives/size", 7);
    m_settings->beginGroup("Top");
    store.save(*m_settings);
    // A foreign key inside the store's own array. Sorted by name, the first save numbers the
    // elements one, three, two, so this lands in the element of "three".
    m_settings->setValue("Perspectives/2/Extra", "left by someone else");
    m_settings->endGroup();
    reopened();

    // Leaves "two", which moves from element 3 to element 1. Elements 2 and 3 are now stale and
    // must vanish, the extra key included.
    store.remove(QStringList({"one", "three"}));
    m_settings->beginGroup("Top");
    store.save(*m_settings);
    m_settings->endGroup();

    QSettings& settings = reopened();
    QCOMPARE(settings.value("Top/Unrelated").toInt(), 42);
    QCOMPARE(settings.value("Child-Group/Perspectives/size").toInt(), 7);
    settings.beginGroup("Top/Perspectives");
    QCOMPARE(settings.childGroups(), QStringList({"1"}));
    QCOMPARE(settings.allKeys(), QStringList({"1/Name", "1/State", "size"}));
    settings.endGroup();
    settings.beginGroup("Top");
    CPerspectiveStore loaded;
    QCOMPARE(loaded.load(settings, isLayoutState), 1);
    QVERIFY(loaded == store);
}

void TestPerspectiveStore::loadReplacesTheSet() {
    CPerspectiveStore store;
    store.insert("old", layoutWith("X"));
    m_settings->beginGroup("Empty");
    // The group holds no keys at all, and still the earlier entry has to go: load() replaces the
    // set and does not merge into it.
    QCOMPARE(store.load(*m_settings, acceptAll), 0);
    QVERIFY(store.isEmpty());
}

void TestPerspectiveStore::loadSkipsInvalidElementsAndLeavesTheFile() {
    m_settings->setValue("Top/Perspectives/size", 6);
    writeElement(1, "first", layoutWith("A"));
    writeElement(2, QVariant(), layoutWith("B"));
    writeElement(3, "", layoutWith("C"));
    // The length is given because the literal contains a zero byte, at which a plain conversion
    // would stop.
    writeElement(4, "broken", QByteArray("MVXL\0\1", 6));
    writeElement(5, "stateless", QVariant());
    writeElement(6, "last", layoutWith("F"));
    // Forces the keys out to disk so that the bytes read next are the complete file.
    m_settings->sync();
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QSettings& settings = reopened();
    settings.beginGroup("Top");
    // Expected warnings have to be announced before load() runs. Qt Test fails the test if one of
    // them does not appear, so these lines also check the texts.
    QTest::ignoreMessage(QtWarningMsg, "Perspectives: skipped element 2, it has no name");
    QTest::ignoreMessage(QtWarningMsg, "Perspectives: skipped element 3, it has no name");
    QTest::ignoreMessage(QtWarningMsg, "Perspectives: skipped \"broken\", its layout state is invalid");
    QTest::ignoreMessage(QtWarningMsg, "Perspectives: skipped \"stateless\", its layout state is invalid");
    CPerspectiveStore store;
    // Of six elements, 2 and 3 lack a usable name and 4 and 5 a valid state, which leaves two.
    QCOMPARE(store.load(settings, isLayoutState), 2);
    QCOMPARE(store.names(), QStringList({"first", "last"}));
    QCOMPARE(store.value("last"), layoutWith("F"));
    settings.endGroup();

    // Destroying the settings object would write out any change load() had made, so comparing the
    // bytes afterwards proves that it made none.
    reopened();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestPerspectiveStore::loadVisitsOnlyPresentElements_data() {
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("warning");

    // Counting up to the announced size would take over two billion steps; load() has to go by the
    // elements that exist.
    QTest::newRow("absurd size") << QVariant(2147483647) << QStringList({"1", "2"}) << QStringList({"1", "2"})
                                 << "Perspectives: the settings announce 2147483647 perspectives but hold 2";
    QTest::newRow("gap") << QVariant(3) << QStringList({"1", "3"}) << QStringList({"1", "3"})
                         << "Perspectives: the settings announce 3 perspectives but hold 2";
    // The size is an upper limit: element 2 is present but lies beyond 1, so it is ignored, and
    // without a warning.
    QTest::newRow("beyond the size") << QVariant(1) << QStringList({"1", "2"}) << QStringList({"1"})
                                     << QString();
    QTest::newRow("negative size") << QVariant(-5) << QStringList({"1"}) << QStringList() << QString();
    QTest::newRow("size not a number")
        << QVariant("many") << QStringList({"1"}) << QStringList() << QString();
    QTest::newRow("no size") << QVariant() << QStringList({"1"}) << QStringList() << QString();
    // Only a plain number from 1 to the size counts as an element. "01" is refused although it
    // would parse as 1, and "0" lies below the range.
    QTest::newRow("odd element groups")
        << QVariant(3) << QStringList({"0", "01", "-1", "x", "2"}) << QStringList({"2"})
        << "Perspectives: the settings announce 3 perspectives but hold 1";
}

void TestPerspectiveStore::loadVisitsOnlyPresentElements() {
    QFETCH(QVariant, size);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, expected);
    QFETCH(QString, warning);

    if (size.isValid())
        m_settings->setValue("Top/Perspectives/size", size);
    for (const QString& element : elements)
        m_settings->setValue("Top/Perspectives/" + element + "/Name", element);
    QSettings& settings = reopened();
    settings.beginGroup("Top");

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    CPerspectiveStore store;
    QCOMPARE(store.load(settings, acceptAll), int(expected.size()));
    QCOMPARE(store.names(), expected);
}

void TestPerspectiveStore::loadSurvivesGarbageFiles_data() {
    QTest::addColumn<QByteArray>("content");
    // The explicit length keeps the text behind the embedded zero bytes: 3 + 5 + 1 + 1 + 5 + 1 + 1
    // = 17.
    QTest::newRow("binary") << QByteArray("\0\xff\x13[Top]\n\0size=\xfe\n", 17);
    QTest::newRow("broken sections") << QByteArray("[Top/Perspectives\nsize=3\n[[1]]]\nName=@ByteArray(\n");
    // A single backslash in the file is how the INI format writes the slash between groups. The
    // array itself is well formed, so it is the state of "x" that has to be turned down.
    QTest::newRow("hostile state value")
        << QByteArray("[Top]\nPerspectives\\size=1\nPerspectives\\1\\Name=x\n"
                      "Perspectives\\1\\State=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xff\\xff\\xff\\xff)\n");
}

void TestPerspectiveStore::loadSurvivesGarbageFiles() {
    QFETCH(QByteArray, content);
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // The object from init() has no pending changes, so destroying it does not overwrite the
    // content just written.
    QSettings& settings = reopened();
    settings.beginGroup("Top");
    CPerspectiveStore store;
    const int loaded = store.load(settings, isLayoutState);
    QCOMPARE(loaded, int(store.names().size()));
    QVERIFY(store.isEmpty());
}

QTEST_GUILESS_MAIN(TestPerspectiveStore)
#include "tst_perspectivestore.moc"
