#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// Failure of the database layer; what() is the message the user sees.
class EDatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection (RAII). Text is stored as UTF-8.
class SqliteDatabase
{
public:
    // Opens (creating when missing) the database file; flags are SQLite open flags, 0 for
    // read-write-create. Throws EDatabaseError "Cannot open database" with the cause.
    explicit SqliteDatabase(const QString& path, int flags = 0);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs statements without results; throws EDatabaseError.
    void Exec(const QString& sql);
    QString LastError() const;
    sqlite3* Handle() const { return FDb; }

private:
    sqlite3* FDb = nullptr;
};

// A prepared statement with named parameters (":Name") and columns read by name.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& db, const QString& sql); // throws EDatabaseError
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // A null QVariant binds NULL; integers bind as integers; everything else as text.
    void Bind(const char* name, const QVariant& value);
    // Advances to the next row; false at the end. Throws EDatabaseError on failure.
    bool Next();
    // Runs a statement that returns no rows, then resets it for the next bindings.
    void Execute();
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int index) const;
    int ColumnIndex(const QString& name) const; // -1 when absent (case-insensitive)
    bool IsNull(int index) const;
    bool IsNull(const QString& name) const;
    QString Text(int index) const;
    QString Text(const QString& name) const; // empty when the column is absent or NULL
    qint64 Integer(const QString& name, qint64 otherwise = 0) const;
    QVariant Value(int index) const; // NULL gives a null QVariant

private:
    SqliteDatabase& FDbRef;
    sqlite3_stmt* FStmt = nullptr;
};

// Begins a transaction; rolls it back on destruction unless committed.
class SqliteTransaction
{
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    // Commits; on failure rolls back and returns false.
    bool Commit();

private:
    SqliteDatabase& FDbRef;
    bool FOpen = false;
};
