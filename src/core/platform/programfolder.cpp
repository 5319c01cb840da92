#include "core/platform/programfolder.h"
#include "core/platform/executablefolder.h"
#include "qport/progfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
struct TLayout
{
    QString Writable;
    bool Installed = false;
};

// Installed under a prefix: the shipped data sits beside bin/, not in it. Such a folder is never
// portable, whatever files a run without a home once left there.
bool InstalledLayout(const QString& exe)
{
    return !QFileInfo::exists(exe + QLatin1String("/types.db")) &&
           QFileInfo::exists(
               QDir::cleanPath(exe + QLatin1Char('/') + QLatin1String(QUILLON_REL_DATADIR)) +
               QLatin1String("/types.db"));
}

TLayout Layout()
{
    const QString exe = ExecutableFolder();
    char folder[4096];
    const QByteArray install = exe.toLocal8Bit();
    const int kind = qport_program_folder(InstalledLayout(exe) ? nullptr : install.constData(),
                                          folder, sizeof folder);
    // No folder known: nothing is written anywhere (the programs refuse to start).
    if (kind < 0)
        return {QString(), true};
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
    if (layout.Installed && !layout.Writable.isEmpty())
        QDir().mkpath(layout.Writable);
    return layout.Writable;
}

QString ProgramFile(const QString& name)
{
    const QString folder = ProgramFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

QString ProgramFolderProblem()
{
    if (!Layout().Writable.isEmpty())
        return QString();
    return QCoreApplication::translate(
        "ProgramFolder", "There is no folder for the program's files: neither QUILLON_HOME, "
                         "XDG_DATA_HOME nor HOME is set, and the account has no home "
                         "directory. Set QUILLON_HOME to a folder the program may write to.");
}

QString ProgramDataFile(const QString& name)
{
    return InstalledFile(QUILLON_REL_DATADIR, name);
}

QString ProgramLibraryFile(const QString& name)
{
    return InstalledFile(QUILLON_REL_LIBDIR, name);
}
