#pragma once
// The user's own device types (other makers' devices) in usertypes.db beside the shipped
// catalogue: made from register maps in CSV, exported back to CSV. The file has the shipped
// catalogue's tables, its registers two more columns (Kind: input registers, coils, discrete
// inputs; WordOrder: TWordOrder), and is never mixed into types.db. User types are
// found by name.
#include "core/catalogue/registermapcsv.h"
#include "core/catalogue/typesdbmgr.h"

#include <QCoreApplication>
#include <QString>

class SqliteDatabase;

class TUserCatalogue
{
    Q_DECLARE_TR_FUNCTIONS(TUserCatalogue)
public:
    // usertypes.db in the program folder, checked against the shipped types.db.
    TUserCatalogue();
    // Other files (tests, the catalogue tools); shippedPath may be empty: no shipped names.
    TUserCatalogue(const QString& path, const QString& shippedPath);

    QString Path() const { return FPath; }

    // The user's types by name (MBID 0); empty while the file does not exist.
    TDevicesSimpleInfo Types() const;
    bool Contains(const QString& name) const;

    // Makes the type name from a register map, in one transaction: nothing is written when the
    // map or the name is refused. A user type of that name is replaced only with replace.
    // Throws ERegisterMapError (the line and reason; line 0 for a refused name) or
    // EDatabaseError.
    void Import(const QByteArray& csv, const QString& name, bool replace);
    void ImportFile(const QString& csvPath, const QString& name, bool replace);

    // The type's map as Import reads it; throws ECatalogueError for a name that is no user
    // type, EDatabaseError when the file cannot be read or written.
    TRegisterMap Map(const QString& name) const;
    QByteArray Export(const QString& name) const;
    void ExportFile(const QString& name, const QString& csvPath) const;

    // False when there is no such user type.
    bool Remove(const QString& name);

    // Fills the type data of a device (FID, FName, FDesc, FMaxRegsInBlock), then its registers
    // through TTypesDBMgr. False when the user has no type of that name. Throws as
    // TTypesDBMgr::InitDevice does.
    bool InitDevice(TDevice& Device, const QString& typeName) const;

    // Why a type name cannot be used (empty, blanks around it, control characters, a shipped
    // type's); empty when it can.
    QString NameProblem(const QString& name) const;
    // A type of the shipped catalogue has that name (in any case).
    bool IsShippedName(const QString& name) const;

private:
    std::unique_ptr<SqliteDatabase> Open(bool create) const;
    // The type's ID; -1 when there is none.
    static qint64 TypeID(SqliteDatabase& db, const QString& name);
    static void DeleteType(SqliteDatabase& db, qint64 id);

    QString FPath;
    QString FShippedPath;
};
