#include "PerspectiveFolderCheck.h"
#include "PerspectiveTestTree.h"
#include "PerspectivesManager.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cstdio>

// Besides its test, this program is the helper of the kill soak: with
// MVX_PERSPECTIVE_SOAK_ROLE set it works in the folder given as argument,
// either saving perspectives until it is killed ("save") or checking what the
// next start finds ("check").

using QtMvxUtl::DockInDockWidget;
using QtMvxUtl::PerspectivesManager;

namespace {

const QString folder = QStringLiteral("persist");
const QString knownNamesFile = QStringLiteral("known-names");

// Each round makes a group named after the process and the round, so that
// a stored file and an index element of different saves never look alike.
[[noreturn]] void saveUntilKilled() {
    MainWindow window;
    DockInDockWidget& root = rootGroupOf(window);
    PerspectivesManager& perspectives = *root.perspectivesManager();
    const QString prefix = QStringLiteral("Gen %1-").arg(QCoreApplication::applicationPid());
    for (int round = 0;; ++round) {
        if (DockInDockWidget* previous = findGroup(root, prefix + QString::number(round - 1)))
            root.dissolveGroup(previous);
        mvx::CDockAreaWidget* area = nullptr;
        root.addChildGroup(prefix + QString::number(round), area);
        QtMvxUtl::DockInDockManager::moveDockWidget(
            dockWidgetNamed(root, QStringLiteral("Top label %1").arg(round % 3)),
            findGroup(root, prefix + QString::number(round))->groupManager());
        perspectives.addPerspective(QStringLiteral("P%1").arg(round % 4), root);
        perspectives.savePerspectives();
    }
}

QStringList readKnownNames() {
    QFile file(knownNamesFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Empty when the folder is sound after the start's own repair: every name an
// earlier check saw is still listed, every stored file matches the index and
// every perspective opens whole.
QStringList problemsAtNextStart() {
    MainWindow window;
    QStringList problems = damageIn(folder);
    const QStringList names = rootGroupOf(window).perspectivesManager()->perspectiveNames();
    for (const QString& known : readKnownNames()) {
        if (!names.contains(known))
            problems << QStringLiteral("%1 is lost").arg(known);
    }
    const IndexedPerspectives indexed = indexedPerspectives(folder);
    for (const QString& name : names) {
        rootGroupOf(window).perspectivesManager()->openPerspective(name, rootGroupOf(window));
        if (groupListsOf(rootGroupOf(window)) != indexed.value(name))
            problems << QStringLiteral("%1 does not open as recorded").arg(name);
    }
    QFile file(knownNamesFile);
    if (file.open(QIODevice::WriteOnly))
        file.write(names.join(u'\n').toUtf8());
    return problems;
}

int runSoakRole(const QByteArray& role) {
    if (role == "save")
        saveUntilKilled();
    const QStringList problems = problemsAtNextStart();
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace

class TestPerspectiveKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileSavingLosesNothing();
};

void TestPerspectiveKill::killedWhileSavingLosesNothing() {
    const QString script = QFINDTESTDATA("../../scripts/perspective-kill-soak.sh");
    QVERIFY(!script.isEmpty());
    QProcess soak;
    soak.start(QStringLiteral("bash"),
               {script, QStringLiteral("5"), QCoreApplication::applicationFilePath()});
    QVERIFY(soak.waitForFinished(240000));
    QVERIFY2(soak.exitStatus() == QProcess::NormalExit && soak.exitCode() == 0,
             soak.readAllStandardError().constData());
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QByteArray role = qgetenv("MVX_PERSPECTIVE_SOAK_ROLE");
    if (!role.isEmpty() && argc > 1 && QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return runSoakRole(role);
    TestPerspectiveKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_perspectivekill.moc"
