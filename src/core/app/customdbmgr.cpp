#include "core/app/customdbmgr.h"
#include "core/platform/programfolder.h"
#include "core/platform/versioninfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString TCustomDBMgr::DatabasePath(const QString& ADatabaseName, const QString& ASubdirName,
                                   bool InAppData)
{
    QString folder = InAppData
                         ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QLatin1Char('/') + ProductName() + QLatin1Char('/') + ASubdirName
                         : ProgramFolder() + QLatin1Char('/') + ASubdirName;
    // An empty ASubdirName leaves a trailing slash: "/q/" becomes "/q", and the name then follows
    // after exactly one slash.
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + ADatabaseName;
}

TCustomDBMgr::TCustomDBMgr(const QString& ADatabaseName, const QString& ASubdirName,
                           bool InAppData, int openFlags)
    : TCustomDBMgr(DatabasePath(ADatabaseName, ASubdirName, InAppData), openFlags)
{
}

TCustomDBMgr::TCustomDBMgr(const QString& ADatabasePath, int openFlags)
    : FPath(ADatabasePath), FOpenFlags(openFlags)
{
    // Opens at once, so a failure surfaces in the constructor. The schema waits for the derived
    // constructor, because a virtual call here would not reach its CreateTables.
    DB();
}

TCustomDBMgr::~TCustomDBMgr() = default;

QString TCustomDBMgr::BaseSchema()
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS Others (Name TEXT UNIQUE NOT NULL, Value TEXT);");
}

void TCustomDBMgr::CreateTables()
{
    DB().Exec(BaseSchema());
}

void TCustomDBMgr::CreateSchema()
{
    try {
        CreateTables();
    } catch (const EDatabaseError& e) {
        // Lets go of the file before the error is passed on with the path added.
        CloseDB();
        throw EDatabaseError(
            (QCoreApplication::translate("Database", "Cannot open database") + QStringLiteral(" \"")
             + FPath + QStringLiteral("\": ") + QString::fromStdString(e.what()))
                .toStdString());
    }
}

SqliteDatabase& TCustomDBMgr::DB()
{
    if (!FDB)
        FDB = std::make_unique<SqliteDatabase>(FPath, FOpenFlags);
    return *FDB;
}

void TCustomDBMgr::CloseDB()
{
    FDB.reset();
}
