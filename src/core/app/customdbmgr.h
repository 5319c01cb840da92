#pragma once
#include "core/base/sqlite.h"

#include <QString>
#include <memory>

// Base of the SQLite-backed managers (main.db, types.db): where a database file lives, its one
// connection, and the schema every database shares.
class TCustomDBMgr
{
public:
    // The file ADatabaseName in ASubdirName of the program folder, or with InAppData of the
    // user's application data folder for the product; the folder is created when missing.
    TCustomDBMgr(const QString& ADatabaseName, const QString& ASubdirName, bool InAppData,
                 int openFlags = 0);
    // Opens (creating when missing) the database at that path. Throws EDatabaseError.
    explicit TCustomDBMgr(const QString& ADatabasePath, int openFlags = 0);
    virtual ~TCustomDBMgr();
    TCustomDBMgr(const TCustomDBMgr&) = delete;
    TCustomDBMgr& operator=(const TCustomDBMgr&) = delete;

    static QString DatabasePath(const QString& ADatabaseName, const QString& ASubdirName,
                                bool InAppData);
    QString Path() const { return FPath; }
    // The table every database of the program has.
    static QString BaseSchema();

protected:
    // Creates the missing tables and indexes; the base creates "Others". Overrides call the base
    // first. Derived constructors call it through CreateSchema.
    virtual void CreateTables();
    // Runs CreateTables; a file that is no database (or cannot be written) throws EDatabaseError
    // naming the path. The file is left as it is.
    void CreateSchema();

    // The connection, opened again when an operation closed it.
    SqliteDatabase& DB();
    void CloseDB();

private:
    QString FPath;
    int FOpenFlags = 0;
    std::unique_ptr<SqliteDatabase> FDB;
};
