// nested_docking_demo's perspectives folder of any content: the window loads
// it and opens every perspective it lists. No file outside the folder may
// change, no panel of the demo may be lost, and the group tree stays whole.
// Input: files, each introduced by a line "#FILE <name>"; what comes before
// the first such line is the index file.
#include "../tests/soak/GroupTreeInvariants.h"
#include "../tests/soak/ModalDialogs.h"
#include "FuzzSupport.h"

#include "MainWindow.h"
#include "PerspectivesManager.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>

namespace {

const QByteArray FileMarker = "#FILE ";

// Only plain names the file system can hold (255 bytes at most): the
// harness itself must write inside the folder.
QString plainFileName(const QByteArray& line) {
    const QString name = QFileInfo(QString::fromUtf8(line.mid(FileMarker.size()))).fileName();
    if (name == QLatin1String("..") || name == QLatin1String(".") || QFile::encodeName(name).size() > 255)
        return QString();
    return name;
}

QMap<QString, QByteArray> filesOf(const QByteArray& input) {
    QMap<QString, QByteArray> files;
    QString current = QStringLiteral("perspectives.ini");
    for (const QByteArray& line : input.split('\n')) {
        if (line.startsWith(FileMarker)) {
            current = plainFileName(line);
            continue;
        }
        if (!current.isEmpty())
            files[current] += line + '\n';
    }
    return files;
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        FuzzSupport::fail(QStringLiteral("cannot write ") + path);
}

// Every file below the working directory but outside the folder, with content.
QMap<QString, QByteArray> filesOutsideFolder(const QDir& work) {
    QMap<QString, QByteArray> files;
    QDirIterator it(work.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (work.relativeFilePath(path).startsWith(QLatin1String("persist/")))
            continue;
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

QStringList demoPanels() {
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        names << QStringLiteral("Top label %1").arg(i);
        for (int g = 0; g < 2; ++g)
            names << QStringLiteral("ZInner %1/%2").arg(g).arg(i) << QStringLiteral("SubInner %1/%2").arg(g).arg(i);
    }
    return names;
}

void requireWhole(QtMvxUtl::DockInDockWidget& root, const MainWindow& window, const QString& after) {
    LayoutInvariants::Report report = GroupTreeInvariants::check(root, window);
    report.faults << GroupTreeInvariants::missingDockWidgets(root, demoPanels());
    if (!report.faults.isEmpty())
        FuzzSupport::fail(QStringLiteral("the demo is broken after ") + after, report.faults);
}

void runDemo() {
    MainWindow window;
    auto& root = *qobject_cast<QtMvxUtl::DockInDockWidget*>(window.centralWidget());
    requireWhole(root, window, QStringLiteral("loading"));
    QtMvxUtl::PerspectivesManager& perspectives = *root.perspectivesManager();
    for (const QString& name : perspectives.perspectiveNames()) {
        perspectives.openPerspective(name, root);
        requireWhole(root, window, QStringLiteral("opening \"%1\"").arg(name));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::application();
    ModalDialogs::rejectWhileRunning();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTemporaryDir dir;
    const QDir work(dir.path());
    work.mkpath(QStringLiteral("persist"));
    const QMap<QString, QByteArray> files = filesOf(input);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        writeFile(work.filePath(QStringLiteral("persist/") + it.key()), it.value());
        // The same names beside the folder: a write that misses it shows.
        writeFile(work.filePath(it.key()), QByteArrayLiteral("outside ") + it.value());
    }
    const QMap<QString, QByteArray> outsideBefore = filesOutsideFolder(work);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(work.path());
    runDemo();
    QDir::setCurrent(previous);
    if (filesOutsideFolder(work) != outsideBefore)
        FuzzSupport::fail(QStringLiteral("a file outside the perspectives folder changed"));
    return 0;
}
