#include "platform/programfolder.h"
#include "platform/portmap.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString ExecutableFolder()
{
    // Works before (and without) a QCoreApplication, unlike applicationDirPath().
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

struct TLayout
{
    QString Writable;
    bool Installed = false;
};

TLayout Layout()
{
    const QString exe = ExecutableFolder();
    char folder[4096];
    const int kind = qport_program_folder(exe.toLocal8Bit().constData(), folder, sizeof folder);
    if (kind < 0)
        return {exe, false};
    return {QDir::cleanPath(QDir(QString::fromLocal8Bit(folder)).absolutePath()), kind == 1};
}

QString InstalledFile(const char* relativeFolder, const QString& name)
{
    const TLayout layout = Layout();
    if (!layout.Installed)
        return layout.Writable + QLatin1Char('/') + name;
    return QDir::cleanPath(ExecutableFolder() + QLatin1Char('/') + QLatin1String(relativeFolder)) +
           QLatin1Char('/') + name;
}
} // namespace

QString ProgramFolder()
{
    const TLayout layout = Layout();
    if (layout.Installed)
        QDir().mkpath(layout.Writable);
    return layout.Writable;
}

QString ProgramFile(const QString& name)
{
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString ProgramDataFile(const QString& name)
{
    return InstalledFile(QUILLON_REL_DATADIR, name);
}

QString ProgramLibraryFile(const QString& name)
{
    return InstalledFile(QUILLON_REL_LIBDIR, name);
}
