// CDockManager::loadPerspectives on an ini file of any content, then an open
// of every perspective it took: the layout stays whole, and what it took it
// writes and reads back as the same list.
#include "SampleLayout.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

namespace {

QString writeIni(const QTemporaryDir& dir, const char* name, const QByteArray& content) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        FuzzSupport::fail(QStringLiteral("cannot write the input file"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SampleLayout* sample = new SampleLayout;
    static QTemporaryDir* dir = new QTemporaryDir;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QSettings settings(writeIni(*dir, "input.ini", input), QSettings::IniFormat);
    sample->manager->loadPerspectives(settings);
    const QStringList names = sample->manager->perspectiveNames();
    for (const QString& name : names) {
        if (sample->manager->openPerspective(name))
            sample->requireWhole("opening a loaded perspective");
        sample->reset();
    }

    QSettings again(writeIni(*dir, "again.ini", {}), QSettings::IniFormat);
    sample->manager->savePerspectives(again);
    sample->manager->loadPerspectives(again);
    if (sample->manager->perspectiveNames() != names)
        FuzzSupport::fail(QStringLiteral("saved and loaded perspectives differ"), names);
    sample->manager->removePerspectives(names);
    return 0;
}
