/*
 * Loads device types and their registers from an SQLite catalogue into the device model, lists the
 * known types, and builds catalogue files from SQL. Opening creates missing tables first and then
 * blocks writing on the connection. InitDevice finds the type by MBID and hands its ID on to
 * InitRegisters, which can also be called alone once the parent device has its ID. Registers load
 * in two passes, rows first and "$" addresses second, then come the value lists and the final
 * sort.
 */
#include "core/catalogue/typesdbmgr.h"
#include "core/base/integertext.h"
#include "core/catalogue/dbstrings.h"
#include "core/catalogue/textforms.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <sqlite3.h>

namespace {
// The %1 at the end of the Regs columns is filled in by Schema, with the extra columns of the
// user's catalogue or with nothing.
const char* const schema =
    "CREATE TABLE IF NOT EXISTS Devices (ID INTEGER NOT NULL, MBID CHAR(5) NOT NULL DEFAULT \"$00\" UNIQUE,"
    " MBIDMask CHAR(5), Name TEXT NOT NULL DEFAULT \"[Unknown]\", Desc TEXT, NetInfo TEXT, FromFirm TEXT,"
    " Functions TEXT, CheckRegs TEXT, MaxBlock INTEGER);"
    "CREATE INDEX IF NOT EXISTS dev_id_idx ON Devices(ID);"
    "CREATE INDEX IF NOT EXISTS dev_mbid_idx ON Devices(MBID);"
    "CREATE TABLE IF NOT EXISTS DevRegs (RNo INTEGER NOT NULL, DID INTEGER NOT NULL, RID INTEGER NOT NULL,"
    " FromFirm TEXT, Views TEXT, CustName TEXT, CustDesc TEXT);"
    "CREATE INDEX IF NOT EXISTS dr_fromfirm_idx ON DevRegs(FromFirm);"
    "CREATE INDEX IF NOT EXISTS dr_did_idx ON DevRegs(DID);"
    "CREATE INDEX IF NOT EXISTS dr_rno_idx ON DevRegs(RNo);"
    "CREATE TABLE IF NOT EXISTS Regs (ID INTEGER NOT NULL UNIQUE, RegNo CHAR(5) NOT NULL,"
    " RegCount INTEGER NOT NULL DEFAULT (1), Mask TEXT, Format TEXT, Editor INTEGER NOT NULL DEFAULT (0),"
    " ListNo INTEGER, Point TEXT, RW INTEGER, MinValue TEXT, MaxValue TEXT, Units TEXT, Name TEXT, Desc TEXT,"
    " Hide TEXT, SrcRegs TEXT, ReadCode TEXT, WriteCode TEXT, RegsToRead TEXT,"
    " UpdPriority INTEGER NOT NULL DEFAULT (0)%1);"
    "CREATE INDEX IF NOT EXISTS regs_id_idx ON Regs(ID);"
    "CREATE TABLE IF NOT EXISTS Lists (No INTEGER NOT NULL, PosID INTEGER NOT NULL, Value TEXT NOT NULL, Desc TEXT);"
    "CREATE INDEX IF NOT EXISTS lists_no_idx ON Lists(No);"
    "CREATE INDEX IF NOT EXISTS lists_posgid_idx ON Lists(PosID);";

// Every row of a register's device type, ordered so that the first row of each RNo is the one
// with the smallest FromFirm (NULL first): that row exists on every firmware, and identification
// later marks registers above the device's firmware as missing. SQLite leaves open which row a
// GROUP BY keeps, so the choice is made here rather than by the engine.
const char* const registerRows =
    "SELECT DevRegs.*,Regs.* FROM DevRegs INNER JOIN Regs ON (DevRegs.RID = Regs.ID)"
    " WHERE (DevRegs.DID=:DevID) ORDER BY DevRegs.RNo Asc, DevRegs.FromFirm Asc, DevRegs.rowid Asc;";

QStringList columnsOf(const SqliteStatement& q)
{
    QStringList names;
    for (int i = 0; i < q.ColumnCount(); ++i)
        names << q.ColumnName(i);
    return names;
}

// columns: the statement's column names, taken once for all its rows.
TCatalogueRow rowOf(const SqliteStatement& q, const QStringList& columns)
{
    // Null texts mark NULL columns so that later code can tell NULL from empty; fillRegister
    // relies on this to refuse a register whose RW is NULL.
    TCatalogueRow row;
    row.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        // A null text stands for NULL; every other value, empty ones too, is a non-null text.
        const QString text = q.IsNull(i) ? QString() : q.Text(i);
        row.insert(columns[i], text.isNull() && !q.IsNull(i) ? QStringLiteral("") : text);
    }
    return row;
}

TCatalogueRow rowOf(const SqliteStatement& q)
{
    return rowOf(q, columnsOf(q));
}

// Gives the fallback for NULL, for text that is no integer and for a column the table lacks, so
// one reader serves both catalogues' Regs tables.
qint64 intOr(const TCatalogueRow& row, const QString& column, qint64 otherwise)
{
    return Int64FromText(row.value(column)).value_or(otherwise);
}

// Name and Desc: the device-specific column when it is not blank, else the shared one.
QString nameText(const TCatalogueRow& row, const QString& custom, const QString& shared)
{
    // Only the column's name is chosen here. CalcExpressions gets the whole row with it, and its
    // result then goes through ExpandDBStrings.
    const QString column = row.value(custom).trimmed().isEmpty() ? shared : custom;
    return ExpandDBStrings(CalcExpressions(column, row));
}

// Copies one joined row into the register. RNo, ID and RegNo must be integers and RW must not be
// NULL, or it throws; most other number columns fall back to a default. src and toRead return the
// parsed lists with their open "$" positions, which the caller resolves after the last row is
// loaded.
void fillRegister(TRegister& reg, const TCatalogueRow& row, TRegsListText& src, TRegsListText& toRead)
{
    TRegisters& regs = *reg.Parent();
    reg.ID = CatalogueInteger(row.value(QStringLiteral("RNo")), "RNo");
    reg.FromFirm = row.value(QStringLiteral("FromFirm"));
    reg.RegTypeID = CatalogueInteger(row.value(QStringLiteral("ID")), "ID");
    reg.RegNo = quint16(CatalogueInteger(row.value(QStringLiteral("RegNo")), "RegNo"));
    // The sign of RegCount is a flag: -2 means two registers with Separated set, 2 means two
    // registers without it.
    const qint64 count = intOr(row, QStringLiteral("RegCount"), 1);
    reg.RegCount = quint16(std::llabs(count));
    reg.Separated = count < 0;
    // The cast through qint64 extends the sign, so a mask of -1 sets all 64 bits.
    reg.Mask = quint64(qint64(IntegerFromText(row.value(QStringLiteral("Mask"))).value_or(0)));
    // Only the user's catalogue has these columns; the shipped one's registers are holding
    // registers with the highest word first.
    // Kind: 0 holding register, 1 input register, 2 coil, 3 discrete input.
    const qint64 kind = intOr(row, QStringLiteral("Kind"), 0);
    reg.Input = kind == 1 || kind == 3;
    reg.Bit = kind == 2 || kind == 3;
    reg.WordOrder = WordOrderFromOrdinal(intOr(row, QStringLiteral("WordOrder"), 0));
    // A Format that is no integer reads as 0, and its text is then kept in RegFormatCode. A Format
    // of 0 takes the same path, so its text is kept too.
    const quint8 format = quint8(intOr(row, QStringLiteral("Format"), 0));
    reg.RegFormat = RegFormatFromOrdinal(format);
    reg.RegFormatCode = format == 0 ? row.value(QStringLiteral("Format")) : QString();
    reg.Editor = int(intOr(row, QStringLiteral("Editor"), 0));
    reg.ListNo = int(intOr(row, QStringLiteral("ListNo"), 0));
    const QString point = row.value(QStringLiteral("Point"));
    // Point, MinValue and MaxValue follow one pattern: an integer goes into the number field, and
    // other text, empty or null included, goes into the matching code field. Only one of the two
    // fields is written, so the other keeps what the register held before.
    if (const auto p = IntegerFromText(point))
        reg.Point = *p;
    else
        reg.PointCode = point;
    // Only NULL is refused. An empty RW, or one that is no integer, passes this test and is read
    // as mask 0 below.
    if (row.value(QStringLiteral("RW")).isNull())
        throw ECatalogueError(QCoreApplication::translate("Catalogue", "Register %1 has no access mask (RW)").arg(reg.ID));
    reg.RWAccessMask = quint32(intOr(row, QStringLiteral("RW"), 0));
    const QString minText = row.value(QStringLiteral("MinValue"));
    if (const auto v = Int64FromText(minText))
        reg.MinValue = *v;
    else
        reg.MinValueCode = minText;
    const QString maxText = row.value(QStringLiteral("MaxValue"));
    if (const auto v = Int64FromText(maxText))
        reg.MaxValue = *v;
    else
        reg.MaxValueCode = maxText;
    reg.ValueUnits = row.value(QStringLiteral("Units"));
    reg.Name = nameText(row, QStringLiteral("CustName"), QStringLiteral("Name"));
    reg.Desc = nameText(row, QStringLiteral("CustDesc"), QStringLiteral("Desc"));
    reg.FViews = ParseViews(row.value(QStringLiteral("Views")));
    reg.HideCode = row.value(QStringLiteral("Hide"));
    src = ParseRegsList(row.value(QStringLiteral("SrcRegs")), "SrcRegs");
    // "$" items still hold an address here, not a register type, so they stay out of the shared
    // set until resolvePending has replaced them. For "12;$0010" only 12 is added now.
    for (size_t i = 0; i < src.Items.size(); ++i)
        if (std::find(src.Pending.begin(), src.Pending.end(), i) == src.Pending.end())
            regs.AddToAllSrcRegsTypeID(src.Items[i]);
    reg.SrcRegsTypeID = src.Items;
    reg.ReadCode = CalcExpressions(QStringLiteral("ReadCode"), row);
    reg.WriteCode = CalcExpressions(QStringLiteral("WriteCode"), row);
    toRead = ParseRegsList(row.value(QStringLiteral("RegsToRead")), "RegsToRead");
    // Unlike the source registers, the plain items of this list are not added to the shared set;
    // only its resolved "$" items are, in resolvePending.
    reg.RegsToReadTypeID = toRead.Items;
    reg.UpdPriority = int(intOr(row, QStringLiteral("UpdPriority"), 0));
}

// Replaces the "$" address items of a register list by the register types at those addresses.
void resolvePending(TRegisters& regs, TRegsArray& items, const std::vector<size_t>& pending)
{
    // An address without a register becomes -1 rather than being dropped, so the list keeps its
    // length and the later pending indexes stay right. If the register at address 16 has type 230,
    // the list 12, 16 becomes 12, 230, and 230 joins the shared set.
    for (size_t i : pending) {
        const TRegister* at = regs.FindRegisterByRegNo(items[i], 0);
        items[i] = at ? at->RegTypeID : -1;
        if (at)
            regs.AddToAllSrcRegsTypeID(at->RegTypeID);
    }
}
} // namespace

TTypesDBMgr::TTypesDBMgr() : TCustomDBMgr(ProgramDataFile(QStringLiteral("types.db")))
{
    openReadOnly();
}

// The open flag has no SQLITE_OPEN_CREATE, the flag with which SQLite makes a missing file.
TTypesDBMgr::TTypesDBMgr(const QString& path) : TCustomDBMgr(path, SQLITE_OPEN_READWRITE)
{
    openReadOnly();
}

void TTypesDBMgr::openReadOnly()
{
    CreateSchema();
    // The connection stays open for the manager's one task; from here on it cannot write.
    DB().Exec(QStringLiteral("PRAGMA query_only=1;"));
}

void TTypesDBMgr::CreateTables()
{
    TCustomDBMgr::CreateTables();
    // Schema(false) is harmless for the user's catalogue too: IF NOT EXISTS leaves a Regs table
    // that already has Kind and WordOrder as it is.
    DB().Exec(Schema(false));
}

QString TTypesDBMgr::Schema(bool user)
{
    return QString::fromLatin1(schema).arg(
        user ? QStringLiteral(", Kind INTEGER NOT NULL DEFAULT 0, WordOrder INTEGER NOT NULL DEFAULT 0")
             : QString());
}

void TTypesDBMgr::Build(const QString& sqlPath, const QString& outPath)
{
    QFile source(sqlPath);
    if (!source.open(QIODevice::ReadOnly))
        throw EDatabaseError(QCoreApplication::translate("Catalogue", "Cannot read \"%1\": %2")
                                 .arg(sqlPath, source.errorString()).toStdString());
    // The temporary file lies beside the target, so the rename stays within one folder.
    const QString temporary = outPath + QStringLiteral(".building");
    // A file left by an interrupted build has to go first, since CREATE TABLE IF NOT EXISTS would
    // keep its rows and the new ones would be added to them.
    QFile::remove(temporary);
    {
        // The inner block closes the database before the rename below; Windows does not rename a
        // file that is still open in the usual way.
        SqliteDatabase db(temporary);
        db.Exec(BaseSchema());
        db.Exec(Schema(false));
        // The schema is in place before the transaction starts, so the SQL file needs only rows.
        // They are committed together or the build throws.
        SqliteTransaction transaction(db);
        db.Exec(QString::fromUtf8(source.readAll()));
        if (!transaction.Commit())
            throw EDatabaseError(db.LastError().toStdString());
    }
    // QFile::rename does not overwrite an existing file, so the old catalogue is removed first,
    // and only after the new one has been committed.
    QFile::remove(outPath);
    if (!QFile::rename(temporary, outPath))
        throw EDatabaseError(QCoreApplication::translate("Catalogue", "Cannot write \"%1\"").arg(outPath).toStdString());
}

// The device's FMBID has to be set before the call. A row without an integer ID throws, while an
// unreadable MBIDMask or MaxBlock counts as 0.
bool TTypesDBMgr::InitDevice(TDevice& Device)
{
    bool found = false;
    {
        SqliteStatement q(DB(), QStringLiteral("SELECT * from Devices WHERE MBID=:MBID order by FromFirm Desc limit 1;"));
        q.Bind(":MBID", MBIDKey(Device.FMBID));
        if (q.Next()) {
            found = true;
            const TCatalogueRow row = rowOf(q);
            Device.FID = CatalogueInteger(row.value(QStringLiteral("ID")), "ID");
            Device.FMBIDMask = quint16(IntegerFromText(row.value(QStringLiteral("MBIDMask"))).value_or(0));
            Device.FName = row.value(QStringLiteral("Name"));
            Device.FDesc = ExpandDBStrings(row.value(QStringLiteral("Desc")));
            Device.FNetInfo = row.value(QStringLiteral("NetInfo"));
            Device.FFromFirm = row.value(QStringLiteral("FromFirm"));
            Device.FMaxRegsInBlock = quint16(intOr(row, QStringLiteral("MaxBlock"), 0));
            Device.DevFunctions = ParseFunctions(row.value(QStringLiteral("Functions")));
            Device.CheckRegs.List = ParseCheckRegs(row.value(QStringLiteral("CheckRegs")));
        }
    }
    // This runs without a match as well, with the FID the device already had, so the result tells
    // whether the type was found and not whether registers were loaded.
    InitRegisters(Device.Regs());
    return found;
}

// Fills the registers of the parent device's FID, or of type 0 when there is no parent. A register
// whose ID is already present is filled again in place, and registers the catalogue does not name
// are kept; a caller changing a device's type must clear them first.
void TTypesDBMgr::InitRegisters(TRegisters& Regs)
{
    // The set is rebuilt from nothing by fillRegister and resolvePending, so types from an earlier
    // load do not linger.
    Regs.ClearAllSrcRegsTypeID();
    struct Pending
    {
        TRegister* reg;
        TRegsListText src, toRead;
    };
    // These entries hold register pointers across later calls of Regs.Add, so TRegisters must not
    // move its registers in memory when it grows.
    std::vector<Pending> loaded;
    {
        SqliteStatement q(DB(), QString::fromLatin1(registerRows));
        q.Bind(":DevID", Regs.Parent() ? Regs.Parent()->FID : 0);
        const QStringList columns = columnsOf(q);
        const int rnoColumn = int(columns.indexOf(QStringLiteral("RNo")));
        qint64 previousRNo = 0;
        // The flag is needed because previousRNo starts at 0: without it a first row with RNo 0
        // would be taken for a repeat.
        bool first = true;
        while (q.Next()) {
            // Rows of a register number already taken are skipped before they are read whole.
            const qint64 rno = rnoColumn < 0 ? 0 : Int64FromText(q.Text(rnoColumn)).value_or(0);
            // The query sorts by RNo, so rows of one number are neighbours and comparing with the
            // last one is enough. With RNo 5 stored for FromFirm NULL and for "2.0", the NULL row
            // is taken and the other skipped.
            if (!first && rno == previousRNo)
                continue;
            first = false;
            previousRNo = rno;
            const TCatalogueRow row = rowOf(q, columns);
            TRegister* reg = Regs.FindRegisterByID(int(rno));
            if (!reg)
                reg = &Regs.Add();
            Pending p{reg, {}, {}};
            fillRegister(*reg, row, p.src, p.toRead);
            loaded.push_back(std::move(p));
        }
    }
    // Addresses are resolved only after the last row, because a "$" item may point to a register
    // with a higher RNo than its own.
    for (Pending& p : loaded) {
        resolvePending(Regs, p.reg->SrcRegsTypeID, p.src.Pending);
        resolvePending(Regs, p.reg->RegsToReadTypeID, p.toRead.Pending);
    }
    // This goes through the whole collection, not just the rows loaded above. Formats other than
    // the two list formats get no value list here.
    for (int i = 0; i < Regs.Count(); ++i) {
        TRegister& reg = Regs.Items(i);
        if (reg.RegFormat == rfList || reg.RegFormat == rfCheckList) {
            if (!reg.ValueList)
                reg.ValueList = std::make_unique<TValueList>(&reg);
            InitValueList(*reg.ValueList);
        }
    }
    // Sorting comes last because the steps above work with pointers and indexes taken in the
    // earlier order.
    Regs.SortByUpdPriorityDesc();
}

// Loads only the entries whose value lies within the register's limits, both ends included: limits
// 0 and 2 drop an entry with value 3. The register must therefore have its ListNo and limits
// before this is called.
void TTypesDBMgr::InitValueList(TValueList& ValueList)
{
    TRegister& reg = *ValueList.Parent();
    SqliteStatement q(DB(), QStringLiteral("select * from Lists where (No=:ListNo) and (cast(Value as INTEGER) "
                                           "between :MinVal and :MaxVal) order by PosID;"));
    q.Bind(":ListNo", reg.ListNo);
    q.Bind(":MinVal", reg.GetMinValue());
    q.Bind(":MaxVal", reg.GetMaxValue());
    // Clearing first lets the list be loaded again without doubling its entries.
    ValueList.Items.clear();
    while (q.Next()) {
        TValueListItem item;
        item.No = int(q.Integer(QStringLiteral("No")));
        item.PosID = int(q.Integer(QStringLiteral("PosID")));
        // A value that is no integer is stored as 0.
        item.Value = quint64(Int64FromText(q.Text(QStringLiteral("Value"))).value_or(0));
        item.Desc = ExpandDBStrings(q.Text(QStringLiteral("Desc")));
        ValueList.Items.push_back(item);
    }
}

TDevicesSimpleInfo TTypesDBMgr::GetSupportedDevices(bool ByName)
{
    return typeList(true, ByName);
}

TDevicesSimpleInfo TTypesDBMgr::GetDetectableDevices(bool ByName)
{
    return typeList(false, ByName);
}

TDevicesSimpleInfo TTypesDBMgr::typeList(bool supported, bool ByName)
{
    // The texts put into the SQL are fixed words from this function, never outside input. The
    // subquery holds the types that own registers, so "in" and "not in" split the types in two,
    // with ID -1 left out of both. NOT IN works because DID is NOT NULL; one NULL there would
    // empty the result. Grouping by Name shows types of the same name once.
    const QString sql = QStringLiteral("select ROWID as RID,ID,MBID,Name,Desc from Devices where (ID<>-1) and (ID %1 "
                                       "(select DID from DevRegs group by DID)) group by %2 order by %2 asc;")
                            .arg(supported ? QStringLiteral("in") : QStringLiteral("not in"),
                                 ByName ? QStringLiteral("Name") : QStringLiteral("MBID"));
    SqliteStatement q(DB(), sql);
    TDevicesSimpleInfo list;
    while (q.Next())
        list.push_back({quint16(IntegerFromText(q.Text(QStringLiteral("MBID"))).value_or(0)),
                        q.Text(QStringLiteral("Name")), ExpandDBStrings(q.Text(QStringLiteral("Desc")))});
    return list;
}
