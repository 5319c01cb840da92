/*
 * Keeps the user's own device types in usertypes.db: imports them from CSV, exports, lists and
 * removes them, and loads them into devices. Import turns checked rows into Devices, Regs, DevRegs
 * and Lists records, and Map turns them back for the export. Each operation opens its own
 * connection, and Import and Remove change the tables in one transaction. Names are the key and
 * are compared without regard to case. Loading a device reads the type row here and leaves the
 * registers to TTypesDBMgr on the same file.
 */
#include "core/catalogue/usercatalogue.h"
#include "core/base/integertext.h"
#include "core/base/savefile.h"
#include "core/base/sqlite.h"
#include "core/catalogue/catalogueerror.h"
#include "core/platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Format ordinals of the catalogue, by TMapFormat.
constexpr TRegFormat userFormats[] = {rfUnsigned16, rfSigned16, rfUnsigned32, rfSigned32,
                                      rfUnsigned64, rfSigned64, rfFloat32,    rfFloat64,
                                      rfList};
// The grid's editor kinds: a number box, a drop-down list of the list's texts, and a text box
// for a float shown as the device holds it (no decimals given), which a number box would round.
constexpr int userNumberEditor = 5, userListEditor = 8, userTextEditor = 2;
// A coil is a check box; a discrete input is only shown.
constexpr int userCheckboxEditor = 14, userNoEditor = 0;
// Other makers' devices follow the standard's limit of registers in one request.
constexpr int userMaxBlock = 125;

// MAX over an empty table yields one row with NULL, which converts to 0, so callers adding 1 start
// numbering at 1.
qint64 userMaxOf(SqliteDatabase& db, const QString& sql)
{
    SqliteStatement q(db, sql);
    return q.Next() ? q.Value(0).toLongLong() : 0;
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

TUserCatalogue::TUserCatalogue()
    : TUserCatalogue(ProgramFile(QStringLiteral("usertypes.db")), ProgramDataFile(QStringLiteral("types.db")))
{
}

TUserCatalogue::TUserCatalogue(const QString& path, const QString& shippedPath)
    : FPath(path), FShippedPath(shippedPath)
{
}

// With create false a missing file gives a null pointer, which callers must test, so that merely
// looking up a type does not create a database. An existing file still gets any tables it lacks.
std::unique_ptr<SqliteDatabase> TUserCatalogue::Open(bool create) const
{
    if (FPath.isEmpty())
        throw EDatabaseError(tr("There is no program folder for the user's device types.").toStdString());
    if (!create && !QFileInfo::exists(FPath))
        return nullptr;
    auto db = std::make_unique<SqliteDatabase>(FPath);
    db->Exec(TCustomDBMgr::BaseSchema());
    db->Exec(TTypesDBMgr::Schema(true));
    return db;
}

// Gives -1 when there is no such type. SQLite's NOCASE folds only the letters A to Z: "Pump" finds
// "PUMP", but "Ä" and "ä" stay different.
qint64 TUserCatalogue::TypeID(SqliteDatabase& db, const QString& name)
{
    SqliteStatement q(db, QStringLiteral("SELECT ID FROM Devices WHERE Name = :Name COLLATE NOCASE LIMIT 1;"));
    q.Bind(":Name", name);
    return q.Next() ? q.Integer(QStringLiteral("ID"), -1) : -1;
}

// Works inside the caller's transaction. The order matters: the lists are found through Regs and
// DevRegs, and the registers through DevRegs, so the link rows may go only after both. It relies
// on register and list numbers not being shared between types, which Import ensures by giving out
// new ones.
void TUserCatalogue::DeleteType(SqliteDatabase& db, qint64 id)
{
    const char* const statements[] = {
        "DELETE FROM Lists WHERE No IN (SELECT Regs.ListNo FROM Regs JOIN DevRegs ON DevRegs.RID = Regs.ID"
        " WHERE DevRegs.DID = :ID AND Regs.ListNo IS NOT NULL);",
        "DELETE FROM Regs WHERE ID IN (SELECT RID FROM DevRegs WHERE DID = :ID);",
        "DELETE FROM DevRegs WHERE DID = :ID;",
        "DELETE FROM Devices WHERE ID = :ID;"};
    for (const char* sql : statements) {
        SqliteStatement q(db, QString::fromLatin1(sql));
        q.Bind(":ID", id);
        q.Execute();
    }
}

TDevicesSimpleInfo TUserCatalogue::Types() const
{
    TDevicesSimpleInfo list;
    const auto db = Open(false);
    if (!db)
        return list;
    SqliteStatement q(*db, QStringLiteral("SELECT Name, Desc FROM Devices ORDER BY Name COLLATE NOCASE;"));
    // The MBID is given as 0, since a user's type is found by its name.
    while (q.Next())
        list.push_back({0, q.Text(QStringLiteral("Name")), q.Text(QStringLiteral("Desc"))});
    return list;
}

bool TUserCatalogue::Contains(const QString& name) const
{
    const auto db = Open(false);
    return db && TypeID(*db, name.trimmed()) >= 0;
}

// Returns the first problem found, or an empty text for a usable name. Import trims before it
// asks, so the test for outer blanks matters to callers that pass the name as typed.
QString TUserCatalogue::NameProblem(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return tr("The device type needs a name.");
    if (name != name.trimmed())
        return tr("The device type's name \"%1\" begins or ends with blanks.").arg(name);
    if (name.size() > 100)
        return tr("The device type's name is longer than 100 characters.");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return tr("The device type's name holds a control character.");
    if (IsShippedName(name))
        return tr("\"%1\" is the name of a device type of the program's catalogue.").arg(name);
    return QString();
}

bool TUserCatalogue::IsShippedName(const QString& name) const
{
    if (FShippedPath.isEmpty() || !QFileInfo::exists(FShippedPath))
        return false;
    // The two lists together cover types with and without registers, so a name known only for
    // detection is taken as well. This comparison folds case for letters beyond A to Z too, unlike
    // TypeID.
    TTypesDBMgr shipped(FShippedPath);
    for (const bool supported : {true, false})
        for (const TDeviceSimpleInfo& t : supported ? shipped.GetSupportedDevices(true) : shipped.GetDetectableDevices(true))
            if (t.Name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void TUserCatalogue::Import(const QByteArray& csv, const QString& typeName, bool replace)
{
    // Parsing and the name check come before the database is opened, so a refused map neither
    // creates the file nor touches a stored type.
    const TRegisterMap map = ParseRegisterMap(csv);
    const QString name = typeName.trimmed();
    if (const QString problem = NameProblem(name); !problem.isEmpty())
        throw ERegisterMapError(0, problem);
    const auto db = Open(true);
    SqliteTransaction transaction(*db);
    qint64 id = TypeID(*db, name);
    if (id >= 0 && !replace)
        throw ERegisterMapError(0, tr("You have a device type named \"%1\" already.").arg(name));
    // A replaced type keeps its ID, and with it the MBID text made from it below; only a new type
    // gets the next free number.
    if (id >= 0)
        DeleteType(*db, id);
    else
        id = userMaxOf(*db, QStringLiteral("SELECT MAX(ID) FROM Devices;")) + 1;
    // Numbers are taken after the deletion, so those freed at the top are used again: if registers
    // 6 to 10 of 10 belonged to the replaced type, numbering goes on at 6.
    qint64 regID = userMaxOf(*db, QStringLiteral("SELECT MAX(ID) FROM Regs;")) + 1;
    qint64 listNo = userMaxOf(*db, QStringLiteral("SELECT MAX(No) FROM Lists;")) + 1;

    SqliteStatement device(*db, QStringLiteral("INSERT INTO Devices (ID, MBID, Name, MaxBlock) VALUES (:ID, :MBID, :Name, :MaxBlock);"));
    device.Bind(":ID", id);
    // Not a four-digit hexadecimal MBID: detection never takes a user's type for a device.
    device.Bind(":MBID", QStringLiteral("U%1").arg(id));
    device.Bind(":Name", name);
    device.Bind(":MaxBlock", userMaxBlock);
    device.Execute();

    // The statements are prepared once and bound again for each row. SQLite keeps old bindings, so
    // optional columns are bound even when they are NULL; otherwise a row would inherit the unit
    // or list of the one before.
    SqliteStatement reg(*db, QStringLiteral(
        "INSERT INTO Regs (ID, RegNo, RegCount, Format, Editor, ListNo, Point, RW, MinValue, MaxValue, Units, Name,"
        " Desc, Kind, WordOrder) VALUES (:ID, :RegNo, :RegCount, :Format, :Editor, :ListNo, :Point, :RW, :MinValue,"
        " :MaxValue, :Units, :Name, :Desc, :Kind, :WordOrder);"));
    // A map knows no views: every register shows in the grid's Basic (0) and Advanced (1) view.
    SqliteStatement devReg(*db, QStringLiteral("INSERT INTO DevRegs (RNo, DID, RID, Views) VALUES (:RNo, :DID, :RID, '0;1');"));
    SqliteStatement item(*db, QStringLiteral("INSERT INTO Lists (No, PosID, Value, Desc) VALUES (:No, :PosID, :Value, :Desc);"));
    for (size_t i = 0; i < map.Rows.size(); ++i) {
        const TRegisterMapRow& r = map.Rows[i];
        const bool list = !r.Values.empty();
        reg.Bind(":ID", regID);
        reg.Bind(":RegNo", QString::number(r.Address));
        reg.Bind(":RegCount", MapFormatRegisters(r.Format));
        // userFormats is indexed by TMapFormat, so the two must keep the same order. A u16 or s16
        // row with a value list is stored as rfList, and its own format is not kept.
        reg.Bind(":Format", QString::number(list ? int(rfList) : int(userFormats[int(r.Format)])));
        const bool floatAsHeld = MapFormatIsFloat(r.Format) && r.Decimals == 0;
        reg.Bind(":Editor", r.Bit ? (r.Input ? userNoEditor : userCheckboxEditor)
                            : list ? userListEditor : floatAsHeld ? userTextEditor : userNumberEditor);
        reg.Bind(":ListNo", list ? QVariant(listNo) : QVariant());
        // Point is the power of ten of the raw value: two decimals are stored as -2, so a raw 1234
        // stands for 12.34. Map negates it again.
        reg.Bind(":Point", QString::number(-r.Decimals));
        // Bit 0 of RW means read-only, and Map tests the same bit.
        reg.Bind(":RW", r.ReadOnly ? 1 : 0);
        reg.Bind(":MinValue", QString::number(r.Min));
        reg.Bind(":MaxValue", QString::number(r.Max));
        reg.Bind(":Units", textOrNull(r.Unit));
        reg.Bind(":Name", r.Name);
        reg.Bind(":Desc", textOrNull(r.Description));
        // Gives 0 for a holding register, 1 for an input register, 2 for a coil and 3 for a
        // discrete input, the numbers fillRegister and Map take apart.
        reg.Bind(":Kind", int(r.Input) + 2 * int(r.Bit));
        reg.Bind(":WordOrder", int(r.WordOrder));
        reg.Execute();
        // RNo counts from 1 in the file's order, which is how Map restores that order.
        devReg.Bind(":RNo", qint64(i + 1));
        devReg.Bind(":DID", id);
        devReg.Bind(":RID", regID);
        devReg.Execute();
        if (list) {
            for (size_t k = 0; k < r.Values.size(); ++k) {
                item.Bind(":No", listNo);
                item.Bind(":PosID", qint64(k));
                item.Bind(":Value", QString::number(r.Values[k].Value));
                item.Bind(":Desc", r.Values[k].Text);
                item.Execute();
            }
            // Only rows with a list use up a list number, so each list has a number of its own.
            ++listNo;
        }
        ++regID;
    }
    if (!transaction.Commit())
        throw EDatabaseError(db->LastError().toStdString());
}

void TUserCatalogue::ImportFile(const QString& csvPath, const QString& name, bool replace)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ERegisterMapError(0, tr("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(csvPath), file.errorString()));
    Import(file.readAll(), name, replace);
}

// Reads a type back into the form Import started from. An unknown name throws, with a different
// message when the name belongs to the shipped catalogue.
TRegisterMap TUserCatalogue::Map(const QString& typeName) const
{
    const QString name = typeName.trimmed();
    const auto db = Open(false);
    const qint64 id = db ? TypeID(*db, name) : -1;
    // A missing database also ends here with id -1, so the pointer is not null in the code below.
    if (id < 0) {
        if (IsShippedName(name))
            throw ECatalogueError(tr("\"%1\" is a device type of the program's catalogue; only the user's device types can be exported.").arg(name));
        throw ECatalogueError(tr("You have no device type named \"%1\".").arg(name));
    }
    TRegisterMap map;
    SqliteStatement q(*db, QStringLiteral("SELECT DevRegs.RNo, Regs.* FROM DevRegs JOIN Regs ON DevRegs.RID = Regs.ID"
                                          " WHERE DevRegs.DID = :ID ORDER BY DevRegs.RNo;"));
    q.Bind(":ID", id);
    SqliteStatement items(*db, QStringLiteral("SELECT Value, Desc FROM Lists WHERE No = :No ORDER BY PosID;"));
    while (q.Next()) {
        TRegisterMapRow r;
        r.Line = int(q.Integer(QStringLiteral("RNo"))) + 1;
        r.Address = quint16(q.Integer(QStringLiteral("RegNo")));
        const qint64 kind = q.Integer(QStringLiteral("Kind"));
        r.Input = kind == 1 || kind == 3;
        r.Bit = kind == 2 || kind == 3;
        r.WordOrder = WordOrderFromOrdinal(q.Integer(QStringLiteral("WordOrder")));
        const qint64 format = q.Integer(QStringLiteral("Format"));
        // A format number that is not in the table does not stop the export: the row falls back to
        // u16. Bits are decided by Kind before this, because they share rfList with the value
        // lists.
        const auto* known = std::find(std::begin(userFormats), std::end(userFormats), format);
        // A value list keeps the 16-bit patterns; it comes back as u16.
        r.Format = r.Bit ? TMapFormat::Bit
                   : known == std::end(userFormats) || format == rfList ? TMapFormat::U16
                                                                        : TMapFormat(known - std::begin(userFormats));
        r.Decimals = int(-q.Integer(QStringLiteral("Point")));
        r.ReadOnly = q.Integer(QStringLiteral("RW")) & 1;
        r.Min = Int64FromText(q.Text(QStringLiteral("MinValue"))).value_or(0);
        r.Max = Int64FromText(q.Text(QStringLiteral("MaxValue"))).value_or(0);
        r.Unit = q.Text(QStringLiteral("Units"));
        r.Name = q.Text(QStringLiteral("Name"));
        r.Description = q.Text(QStringLiteral("Desc"));
        if (format == rfList) {
            items.Bind(":No", q.Integer(QStringLiteral("ListNo")));
            while (items.Next())
                r.Values.push_back({Int64FromText(items.Text(QStringLiteral("Value"))).value_or(0),
                                    items.Text(QStringLiteral("Desc"))});
            // The statement serves the next list too, and SQLite refuses new bindings on one that
            // has been stepped but not reset.
            items.Reset();
        }
        map.Rows.push_back(r);
    }
    return map;
}

QByteArray TUserCatalogue::Export(const QString& name) const
{
    return WriteRegisterMap(Map(name));
}

void TUserCatalogue::ExportFile(const QString& name, const QString& csvPath) const
{
    // The whole text is made before the file is touched, so an unknown type throws and leaves an
    // existing file at csvPath alone.
    const QByteArray csv = Export(name);
    if (const QString why = SaveWholeFile(csvPath, csv); !why.isEmpty())
        throw ECatalogueError(tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(csvPath), why));
}

// False means that there was nothing to remove, either no database or no such type; a failed
// commit throws instead.
bool TUserCatalogue::Remove(const QString& name)
{
    const auto db = Open(false);
    if (!db)
        return false;
    SqliteTransaction transaction(*db);
    const qint64 id = TypeID(*db, name.trimmed());
    if (id < 0)
        return false;
    DeleteType(*db, id);
    if (!transaction.Commit())
        throw EDatabaseError(db->LastError().toStdString());
    return true;
}

// False leaves the device unchanged, since its fields are written only after the row is found.
// Fields a user's type has no data for are reset, so nothing of an earlier type remains.
bool TUserCatalogue::InitDevice(TDevice& Device, const QString& typeName) const
{
    {
        const auto db = Open(false);
        if (!db)
            return false;
        SqliteStatement q(*db, QStringLiteral("SELECT ID, Name, Desc, MaxBlock FROM Devices WHERE Name = :Name COLLATE NOCASE LIMIT 1;"));
        q.Bind(":Name", typeName.trimmed());
        if (!q.Next())
            return false;
        // InitRegisters selects the registers by this ID, so it has to be set before the call
        // below.
        Device.FID = int(q.Integer(QStringLiteral("ID")));
        Device.FMBIDMask = 0;
        Device.FName = q.Text(QStringLiteral("Name"));
        Device.FDesc = q.Text(QStringLiteral("Desc"));
        Device.FNetInfo.clear();
        Device.FFromFirm.clear();
        Device.FMaxRegsInBlock = quint16(q.Integer(QStringLiteral("MaxBlock")));
        Device.DevFunctions.clear();
        Device.CheckRegs.List.clear();
    }
    // InitRegisters refills registers by number but removes none: going from a type with 40
    // registers to one with 10 would otherwise leave 30 old ones behind.
    Device.Regs().Clear();
    // The block above has closed its connection by now, and its Open has made sure that the Regs
    // table exists with the user's extra columns.
    TTypesDBMgr(FPath).InitRegisters(Device.Regs());
    return true;
}
