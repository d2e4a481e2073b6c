// The corpus of malformed and hostile layout states in tests/data/bad_states,
// each restored into a manager with a split, tabbed and floating layout. A
// refused state must say why and leave the layout exactly as it was; an
// accepted one must leave it whole.
#include "../../soak/LayoutInvariants.h"
#include "support/DockFixture.h"

#include <qtmorvex/DockAreaWidget.h>
#include <qtmorvex/DockManager.h>
#include <qtmorvex/DockWidget.h>
#include <qtmorvex/FloatingDockContainer.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace mvx;

namespace {

struct CorpusEntry {
    QString file;
    QString outcome;
    QString words;
};

QString corpusFolder() {
    return QFileInfo(QFINDTESTDATA("../../data/bad_states/index.tsv")).absolutePath();
}

QList<CorpusEntry> readIndex() {
    QFile index(QDir(corpusFolder()).filePath(QStringLiteral("index.tsv")));
    QList<CorpusEntry> entries;
    if (!index.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : index.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        entries.append({fields.value(0), fields.value(1), fields.value(2)});
    }
    return entries;
}

QByteArray readState(const QString& file) {
    QFile state(QDir(corpusFolder()).filePath(file));
    return state.open(QIODevice::ReadOnly) ? state.readAll() : QByteArray();
}

// Every area of every tree, so a refusal can be seen to keep the very widgets.
QList<QPointer<QWidget>> layoutWidgets(const CDockManager& manager) {
    QList<QPointer<QWidget>> widgets;
    for (const CDockContainerWidget* container : LayoutInvariants::containersOf(manager)) {
        widgets << const_cast<CDockContainerWidget*>(container);
        for (CDockAreaWidget* area : container->dockAreas())
            widgets << area;
    }
    return widgets;
}

// The restoreState warnings, kept for the test to read instead of printed.
class RestoreWarnings {
public:
    RestoreWarnings() { s_previous = qInstallMessageHandler(&RestoreWarnings::handle); }
    ~RestoreWarnings() {
        qInstallMessageHandler(s_previous);
        s_messages.clear();
    }
    QStringList messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message.contains(QLatin1String("restoreState")))
            s_messages << message;
        else if (!message.startsWith(QLatin1String("qUncompress")))
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
};

} // namespace

class TestBadStateCorpus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void indexListsEveryFileOnce();
    void restoringACorpusState_data();
    void restoringACorpusState();
};

void TestBadStateCorpus::indexListsEveryFileOnce() {
    QStringList listed;
    for (const CorpusEntry& entry : readIndex()) {
        QVERIFY2(!listed.contains(entry.file), qPrintable(entry.file));
        QVERIFY2(QStringList({"refused", "accepted", "open"}).contains(entry.outcome), qPrintable(entry.file));
        QVERIFY2(entry.outcome == "accepted" || !entry.words.isEmpty(), qPrintable(entry.file));
        listed << entry.file;
    }
    QVERIFY(!listed.isEmpty());
    QStringList files = QDir(corpusFolder()).entryList({QStringLiteral("*.state")}, QDir::Files);
    listed.sort();
    QCOMPARE(files, listed);
}

void TestBadStateCorpus::restoringACorpusState_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("words");
    for (const CorpusEntry& entry : readIndex())
        QTest::newRow(qPrintable(entry.file)) << entry.file << entry.outcome << entry.words;
}

void TestBadStateCorpus::restoringACorpusState() {
    QFETCH(QString, file);
    QFETCH(QString, outcome);
    QFETCH(QString, words);
    if (outcome == "open")
        QSKIP(qPrintable(QStringLiteral("known open fault, to be accepted once mended: ") + words));
    const QByteArray state = readState(file);
    DockFixture w;
    w.place(QStringLiteral("a C; b C@a; c R; d B@c; e R"));
    w.dockWidget("e")->setFloating(true);
    LayoutInvariants::settle();
    const QByteArray before = w.manager->saveState();
    const QList<QPointer<QWidget>> widgets = layoutWidgets(*w.manager);
    QSignalSpy restoring(w.manager, &CDockManager::restoringState);
    const RestoreWarnings warnings;

    const bool restored = w.manager->restoreState(state);

    if (outcome == "accepted") {
        QVERIFY2(restored, qPrintable(warnings.messages().join(u'\n')));
        const LayoutInvariants::Report report = LayoutInvariants::check(*w.manager);
        const QStringList faults = report.faults + report.knownOpenFaults;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(w.manager->dockWidgetsMap().size(), 5);
        return;
    }
    QVERIFY(!restored);
    QCOMPARE(warnings.messages().size(), 1);
    QVERIFY2(warnings.messages().constFirst().contains(words), qPrintable(warnings.messages().constFirst()));
    QCOMPARE(restoring.count(), 0);
    QCOMPARE(w.manager->saveState(), before);
    LayoutInvariants::settle();
    QCOMPARE(w.manager->saveState(), before);
    QCOMPARE(layoutWidgets(*w.manager), widgets);
    QVERIFY(!widgets.contains(nullptr));
}

QTEST_MAIN(TestBadStateCorpus)
#include "tst_badstatecorpus.moc"
