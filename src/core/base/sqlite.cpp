/*
 * Wraps the SQLite C interface in objects that own a connection, a prepared statement or an open
 * transaction and release it when destroyed. A statement is prepared on a connection, gets its
 * parameters, is stepped row by row and is reset before the next round of bindings. Statements and
 * transactions keep a reference to their connection, which must stay alive while they are used.
 * Failed opening, preparing, binding and stepping throw EDatabaseError, while a commit reports
 * through its return value.
 */
#include "core/base/sqlite.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {
QString errorOf(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

[[noreturn]] void fail(const QString& what)
{
    throw EDatabaseError(what.toStdString());
}
} // namespace

SqliteDatabase::SqliteDatabase(const QString& path, int flags)
{
    if (flags == 0)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // FULLMUTEX is added to whatever flags the caller gives, so SQLite serializes calls that
    // several threads make on this connection.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &FDb, flags | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message must be copied
        // before the close, and the close must happen here, because the destructor does not run
        // for a constructor that throws.
        const QString cause = errorOf(FDb);
        sqlite3_close(FDb);
        FDb = nullptr;
        fail(QCoreApplication::translate("Database", "Cannot open database") + QStringLiteral(" \"")
             + path + QStringLiteral("\": ") + cause);
    }
    sqlite3_extended_result_codes(FDb, 1);
    // A call that meets another connection's lock keeps retrying for up to 5000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(FDb, 5000);
}

SqliteDatabase::~SqliteDatabase()
{
    // With statements not yet finalized, the v2 close puts off the real closing until the last of
    // them is gone; the plain close would refuse.
    sqlite3_close_v2(FDb);
}

void SqliteDatabase::Exec(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and freed before fail() throws; a throw
        // first would leak it.
        const QString text = message ? QString::fromUtf8(message) : LastError();
        sqlite3_free(message);
        fail(text);
    }
}

QString SqliteDatabase::LastError() const
{
    return errorOf(FDb);
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const QString& sql) : FDbRef(db)
{
    if (sqlite3_prepare_v2(db.Handle(), sql.toUtf8().constData(), -1, &FStmt, nullptr) != SQLITE_OK)
        fail(db.LastError());
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(FStmt);
}

void SqliteStatement::Bind(const char* name, const QVariant& value)
{
    const int index = sqlite3_bind_parameter_index(FStmt, name);
    // The name must be spelled as in the SQL, prefix included (":Name"); index 0 means the
    // statement has no such parameter.
    if (index == 0)
        fail(QStringLiteral("No parameter %1").arg(QString::fromLatin1(name)));
    int rc;
    if (value.isNull())
        rc = sqlite3_bind_null(FStmt, index);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
             || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::Bool)
        rc = sqlite3_bind_int64(FStmt, index, value.toLongLong());
    else {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text is destroyed at the
        // end of this block, before the statement runs.
        rc = sqlite3_bind_text(FStmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(FDbRef.LastError());
}

bool SqliteStatement::Next()
{
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message belongs to the latest call on the connection, so it is taken before the reset.
    // The reset leaves the statement ready for new bindings even after the throw.
    const QString error = FDbRef.LastError();
    sqlite3_reset(FStmt);
    fail(error);
}

void SqliteStatement::Execute()
{
    while (Next()) {
    }
    Reset();
}

void SqliteStatement::Reset()
{
    // Bindings survive a reset: a parameter that is not bound again keeps its value from the
    // previous run.
    sqlite3_reset(FStmt);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(FStmt);
}

QString SqliteStatement::ColumnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(FStmt, index));
}

int SqliteStatement::ColumnIndex(const QString& name) const
{
    // When two columns share a name, as in a join, the first one wins.
    for (int i = 0; i < ColumnCount(); ++i)
        if (ColumnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool SqliteStatement::IsNull(int index) const
{
    return sqlite3_column_type(FStmt, index) == SQLITE_NULL;
}

bool SqliteStatement::IsNull(const QString& name) const
{
    const int index = ColumnIndex(name);
    return index < 0 || IsNull(index);
}

QString SqliteStatement::Text(int index) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, index));
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form; passing it
    // keeps any zero characters inside the text.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(FStmt, index)) : QString();
}

QString SqliteStatement::Text(const QString& name) const
{
    const int index = ColumnIndex(name);
    return index < 0 ? QString() : Text(index);
}

qint64 SqliteStatement::Integer(const QString& name, qint64 otherwise) const
{
    const int index = ColumnIndex(name);
    return (index < 0 || IsNull(index)) ? otherwise : sqlite3_column_int64(FStmt, index);
}

QVariant SqliteStatement::Value(int index) const
{
    switch (sqlite3_column_type(FStmt, index)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(FStmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(FStmt, index));
    // Text and blobs both land here, so a blob is decoded as UTF-8.
    default:
        return QVariant(Text(index));
    }
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : FDbRef(db)
{
    // Immediate: a second writer waits here, before it reads what it is about to change.
    db.Exec(QStringLiteral("begin immediate transaction;"));
    FOpen = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (FOpen)
        sqlite3_exec(FDbRef.Handle(), "rollback;", nullptr, nullptr, nullptr);
}

bool SqliteTransaction::Commit()
{
    if (!FOpen)
        return false;
    // Cleared before the attempt, since both outcomes below end the transaction here and the
    // destructor must not roll back again. A second Commit() returns false.
    FOpen = false;
    if (sqlite3_exec(FDbRef.Handle(), "commit;", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // A commit that fails, for instance as busy, can leave the transaction open, and the
    // connection could then begin no other.
    sqlite3_exec(FDbRef.Handle(), "rollback;", nullptr, nullptr, nullptr);
    return false;
}
