#pragma once
// Runs quillon-cli of the build and collects what it printed.
#include "core/app/maindbmgr.h"
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

using CliRun = ProgramRun;

inline CliRun cli(const QStringList& args, const QString& home = QString())
{
    return runProgram(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-cli"), args,
                      home.isEmpty() ? QProcessEnvironment::systemEnvironment() : environmentWithHome(home));
}

// Links the build's program files (the master library, the catalogue, ...) into a test's
// program folder, so that the programs run there as in their own folder. False when one failed.
inline bool linkProgramFiles(const QString& home, std::initializer_list<const char*> files = {"libmbmaster.so", "types.db"})
{
    const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
    bool linked = true;
    for (const char* file : files)
        linked = QFile::link(bin.filePath(QLatin1String(file)), QDir(home).filePath(QLatin1String(file))) && linked;
    return linked;
}

// The wait of an accelerated detection at each address (setting QDDTimeout), kept in main.db of
// the program folder ($QUILLON_HOME) for the commands that follow. The simulated devices answer at
// once, so a short wait finds every one of them and passes the silent addresses quickly.
inline void setQuickDetectionTimeout(int ms = 50)
{
    TMainDBMgr().UpdateSetting(QStringLiteral("QDDTimeout"), QString::number(ms));
}

// The register of that name in the --json output of "read".
inline QJsonObject registerNamed(const QJsonArray& registers, const QString& name)
{
    for (const auto& r : registers)
        if (r.toObject().value(QStringLiteral("name")).toString() == name)
            return r.toObject();
    return {};
}
