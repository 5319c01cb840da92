/*
 * Turns scenario JSON into the ports and devices of the simulated bus. LoadScenario reads the file
 * and hands its folder on as the base for relative catalogue paths; ParseScenario settles which
 * catalogues apply and walks the ports, and ParseDevice builds a device in layers: a named type or
 * bare defaults, then a catalogue lookup by mbid, then what the object itself lists. The layers
 * write to one SimDeviceConfig, so their order decides which value wins. The Read helpers keep a
 * field's default when its key is absent. Errors leave through Fail as std::runtime_error, so no
 * half-built scenario is returned.
 */
#include "simscenario.h"
#include "core/base/integertext.h"
#include "core/base/sqlite.h"
#include "core/catalogue/textforms.h"
#include "core/platform/programfolder.h"
#include "simtype.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {
// Being noreturn, it lets callers use a checked value straight after the check and lets
// FramingNamed end without a return.
[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// A number given as a JSON number or as decimal, "0x" or "$" hexadecimal text.
qint64 Number(const QJsonValue& v, const QString& name)
{
    // A JSON number loses its fraction here: 2.9 gives 2.
    if (v.isDouble())
        return qint64(v.toDouble());
    // A value that is neither number nor string, such as true or null, becomes empty text and so
    // fails below as not a number.
    QString text = v.toString().trimmed();
    int base = 10;
    // The prefix is cut off before conversion, one character for "$" and two for "0x": "$1F" and
    // "0x1F" both become "1F" in base 16, which is 31.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || text.startsWith('$')) {
        text = text.mid(text.startsWith('$') ? 1 : 2);
        base = 16;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, base);
    if (!ok)
        Fail(QStringLiteral("%1: not a number").arg(name));
    return n;
}

// An absent key leaves the field alone, so callers can layer an object over values already set.
// The cast to T does no range check: -1 read into a 16-bit field is stored as 0xFFFF, so fields
// with a narrower valid range are checked by the caller afterwards.
template <typename T> void Read(const QJsonObject& o, const char* key, T& field)
{
    if (o.contains(QLatin1String(key)))
        field = T(Number(o.value(QLatin1String(key)), QLatin1String(key)));
}

void ReadBool(const QJsonObject& o, const char* key, bool& field)
{
    // The current value serves as toBool's fallback, so an absent key and a value that is no JSON
    // boolean both keep it; the number 1 does not switch a flag on.
    field = o.value(QLatin1String(key)).toBool(field);
}

// Unlike ReadBool, a key that is present but holds no string empties the field. The text is stored
// one byte per character, as Latin-1.
void ReadText(const QJsonObject& o, const char* key, QByteArray& field)
{
    if (o.contains(QLatin1String(key)))
        field = o.value(QLatin1String(key)).toString().toLatin1();
}

// An absent "ident" arrives as an empty object and yields the defaults of SimIdent.
SimIdent ParseIdent(const QJsonObject& o)
{
    SimIdent id;
    Read(o, "serialHi", id.SerialHi);
    Read(o, "serialLo", id.SerialLo);
    Read(o, "modbusIdBcd", id.ModbusIdBcd);
    Read(o, "softMajor", id.SoftMajor);
    Read(o, "softMinor", id.SoftMinor);
    Read(o, "softBuild", id.SoftBuild);
    Read(o, "channels", id.Channels);
    Read(o, "dataMemory", id.DataMemory);
    ReadText(o, "manufacturer", id.Manufacturer);
    ReadText(o, "deviceName", id.DeviceName);
    ReadText(o, "bootloader", id.BootloaderStr);
    Read(o, "bootMajor", id.BootMajor);
    Read(o, "bootMinor", id.BootMinor);
    Read(o, "bootFlag1", id.BootFlag1);
    Read(o, "bootFlag2", id.BootFlag2);
    Read(o, "devId", id.DevId);
    Read(o, "state", id.State);
    Read(o, "structVer", id.StructVer);
    Read(o, "hardwareRev", id.HardwareRev);
    Read(o, "inputType", id.InputType);
    Read(o, "outputType", id.OutputType);
    Read(o, "relays", id.Relays);
    Read(o, "inputTypeExt", id.InputTypeExt);
    Read(o, "outputTypeExt", id.OutputTypeExt);
    return id;
}

SimFaults ParseFaults(const QJsonObject& o)
{
    SimFaults f;
    ReadBool(o, "silent", f.Silent);
    Read(o, "delayMs", f.DelayMs);
    Read(o, "identDelayMs", f.IdentDelayMs);
    Read(o, "ignoreNext", f.IgnoreNext);
    Read(o, "ignoreAfter", f.IgnoreAfter);
    ReadBool(o, "crcError", f.CrcError);
    Read(o, "noiseBytes", f.NoiseBytes);
    ReadBool(o, "wrongAddress", f.WrongAddress);
    Read(o, "splitGapMs", f.SplitGapMs);
    ReadBool(o, "closeMidFrame", f.CloseMidFrame);
    ReadBool(o, "otherFormatNoise", f.OtherFormatNoise);
    ReadBool(o, "lineSettingAtPowerUp", f.LineSettingAtPowerUp);
    // A missing list reads as an empty array, so the set simply stays empty.
    for (const auto& r : o.value(QLatin1String("silentRegisters")).toArray())
        f.SilentRegisters.insert(uint16_t(Number(r, QStringLiteral("silentRegisters"))));
    return f;
}

// The codes come in by value and are the starting point, so a reset code taken from a catalogue
// survives unless the scenario gives its own.
SimServiceCodes ParseService(const QJsonObject& o, SimServiceCodes c)
{
    Read(o, "resetCode", c.ResetCode);
    Read(o, "resetPattern", c.ResetPattern);
    Read(o, "restartCode", c.RestartCode);
    Read(o, "restartPattern", c.RestartPattern);
    return c;
}

// The name stays at its default when the object has none; ParseDevice then puts the ident's name
// there.
SimBootConfig ParseBootloader(const QJsonObject& o)
{
    SimBootConfig b;
    ReadText(o, "name", b.Name);
    ReadBool(o, "erasedInfo", b.ErasedInfo);
    ReadBool(o, "silent", b.Faults.Silent);
    Read(o, "loseByte", b.Faults.LoseByte);
    ReadBool(o, "noEcho", b.Faults.NoEcho);
    for (const auto& p : o.value(QLatin1String("refusePages")).toArray())
        b.Faults.RefusePages.insert(uint16_t(Number(p, QStringLiteral("refusePages"))));
    return b;
}

// A device of a catalogue type has the special functions the type lists, and expects the reset
// access code the type names (read here on its own, as a device's firmware would know it).
void ApplyCatalogueFunctions(const TDevFunctions& functions, SimDeviceConfig& d)
{
    const auto find = [&](int id) {
        return std::find_if(functions.begin(), functions.end(),
                            [id](const TDevFunction& f) { return f.ID == id; });
    };
    // Function 1 is the factory reset and function 2 the unit symbols. Both flags are set from the
    // list either way, so a list without them switches the feature off.
    const auto reset = find(1);
    d.HasFactoryReset = reset != functions.end();
    d.HasUnitSymbols = find(2) != functions.end();
    // The flag must be tested first, since reset is the end iterator when the function is missing.
    // The code is hexadecimal with or without "0x"; text that does not convert gives 0.
    if (d.HasFactoryReset && !reset->Params[0].isEmpty())
        d.Service.ResetCode = uint16_t(reset->Params[0].trimmed().toUInt(nullptr, 16));
}

// The catalogues a device named by its type is looked up in.
struct SimCatalogues
{
    QString TypesDb;     // the scenario's, else the program's
    QString UserTypesDb; // the scenario's, else the program folder's
};

// typesDb is the scenario's own catalogue and may be empty, which disables the lookup by mbid; the
// paths in catalogues have fallbacks filled in and serve only the lookup by type name. The order
// of the steps matters: whatever comes from a catalogue has to be in place before the object's own
// values are written over it.
SimDeviceConfig ParseDevice(const QJsonObject& o, const QString& typesDb, const SimCatalogues& catalogues)
{
    // A device named by its type starts from that type's registers at their defaults; what the
    // object says besides comes on top.
    SimDeviceConfig d = o.contains(QLatin1String("type"))
                            ? SimDeviceOfType(o.value(QLatin1String("type")).toString(), catalogues.TypesDb,
                                              catalogues.UserTypesDb)
                            : SimDeviceConfig{};
    Read(o, "address", d.Address);
    Read(o, "mbid", d.Mbid);
    Read(o, "baud", d.Baud);
    Read(o, "maxRegs", d.MaxRegs);
    // Checked after the read whether or not the key was given, so the rate in use is one that
    // SimBaudrates lists.
    if (std::find(std::begin(SimBaudrates), std::end(SimBaudrates), d.Baud) ==
        std::end(SimBaudrates))
        Fail(QStringLiteral("device %1: baud rate %2 is not a standard rate")
                 .arg(d.Address)
                 .arg(d.Baud));
    if (o.contains(QLatin1String("format"))) {
        const QString format = o.value(QLatin1String("format")).toString().toUpper();
        // The position in this list is the stored format, 0..3 as register 47 holds it, so the
        // order must not change. Case is ignored: "8e1" is found at 2, and an unknown name gives
        // -1 and is refused.
        const QStringList formats{"8N1", "8N2", "8E1", "8O1"};
        d.Format = int(formats.indexOf(format));
        if (d.Format < 0)
            Fail(QStringLiteral("device %1: \"%2\" is no format (8N1, 8N2, 8E1 or 8O1)")
                     .arg(d.Address)
                     .arg(format));
    }
    if (!typesDb.isEmpty() && o.contains(QLatin1String("mbid"))) {
        // This replaces the whole register map, including one filled from "type", and so has to
        // run before the scenario's registers are read. A type the catalogue does not have leaves
        // the map empty.
        d.Registers = CatalogueRegisters(typesDb, d.Mbid);
        // No function list means the flags and the reset code stay as they are, which differs from
        // a list that lacks the functions.
        if (const auto functions = CatalogueFunctions(typesDb, d.Mbid))
            ApplyCatalogueFunctions(*functions, d);
    }
    // {"100": 5} or a run of registers from the first: {"100": [5, 6, 7]}.
    const auto readValues = [](const QJsonObject& regs, std::map<uint16_t, uint16_t>& into) {
        for (auto it = regs.begin(); it != regs.end(); ++it) {
            // The key goes through Number as well, so addresses may be written "512", "0x200" or
            // "$200".
            const qint64 first = Number(QJsonValue(it.key()), it.key());
            // A single value is wrapped into an array of one so that one loop serves both
            // spellings.
            const QJsonArray values =
                it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
            // Value i lands at first + i, so "100": [5, 6, 7] sets 100, 101 and 102. Assignment
            // overwrites what a catalogue put there. Addresses are cut to 16 bits: a run from
            // 0xFFFF continues at 0.
            for (qsizetype i = 0; i < values.size(); ++i)
                into[uint16_t(first + i)] = uint16_t(Number(values[i], it.key()));
        }
    };
    readValues(o.value(QLatin1String("registers")).toObject(), d.Registers);
    readValues(o.value(QLatin1String("inputs")).toObject(), d.Inputs);
    // Coils and discrete inputs the same way, each value 0 or not.
    const auto readBits = [&](const char* key, std::map<uint16_t, bool>& into) {
        // The values pass through a temporary word map so that coils share the key and run syntax
        // of registers; only then are they reduced to on or off.
        std::map<uint16_t, uint16_t> values;
        readValues(o.value(QLatin1String(key)).toObject(), values);
        for (const auto& [address, value] : values)
            into[address] = value != 0;
    };
    readBits("coils", d.Coils);
    readBits("discretes", d.Discretes);
    // These add to the read-only coils a type brought along; a scenario cannot take one out of the
    // set.
    for (const auto& r : o.value(QLatin1String("readOnlyCoils")).toArray())
        d.ReadOnlyCoils.insert(uint16_t(Number(r, QStringLiteral("readOnlyCoils"))));
    ReadBool(o, "refuseMultipleWrites", d.RefuseMultipleWrites);
    ReadBool(o, "diagnostics", d.Diagnostics);
    // "deviceId": {"vendor": "Acme", "productCode": "IO-8", "revision": "2.1", "0x80": "..."}
    // Given, it replaces what the device's type names (an empty one: no identification).
    if (o.contains(QLatin1String("deviceId")))
        d.DeviceId.clear();
    const QJsonObject id = o.value(QLatin1String("deviceId")).toObject();
    for (auto it = id.begin(); it != id.end(); ++it) {
        // The position of a name is its object number: "vendor" is 0 and "applicationName" 6.
        // Reordering the list would change the numbers the device answers with.
        static const char* const names[] = {"vendor", "productCode", "revision", "vendorUrl",
                                            "productName", "modelName", "applicationName"};
        const auto* named = std::find_if(std::begin(names), std::end(names),
                                         [&](const char* n) { return it.key() == QLatin1String(n); });
        // A key that is none of the names is tried as a number, so "0x80" addresses object 128.
        const auto number = named != std::end(names) ? std::optional<qint32>(qint32(named - std::begin(names)))
                                                     : IntegerFromText(it.key());
        // The limit of 245 counts UTF-8 bytes, not characters, so text with accents reaches it
        // sooner.
        const QByteArray value = it.value().toString().toUtf8();
        if (!number || *number < 0 || *number > 0xFF || value.size() > 245)
            Fail(QStringLiteral("device %1: deviceId \"%2\" is no object of 0..255 with a text of at most 245 bytes")
                     .arg(d.Address)
                     .arg(it.key()));
        d.DeviceId[uint8_t(*number)] = value.toStdString();
    }
    for (const auto& v : o.value(QLatin1String("ramps")).toArray()) {
        const QJsonObject r = v.toObject();
        SimRamp ramp;
        // The register is the one key without a usable default; the others may be left out.
        if (!r.contains(QLatin1String("register")))
            Fail(QStringLiteral("device %1: a ramp without its register").arg(d.Address));
        Read(r, "register", ramp.Register);
        Read(r, "from", ramp.From);
        Read(r, "step", ramp.Step);
        Read(r, "everyMs", ramp.EveryMs);
        // "to" is read by hand because its absence has a meaning of its own: the optional stays
        // empty and the ramp has no upper bound in the scenario.
        if (r.contains(QLatin1String("to")))
            ramp.To = uint16_t(Number(r.value(QLatin1String("to")), QStringLiteral("to")));
        // Tested after all keys are read, so defaults take part: "to": 5 with "from": 10 is
        // refused, while equal bounds pass.
        if (ramp.EveryMs < 1 || (ramp.To && *ramp.To < ramp.From))
            Fail(QStringLiteral("device %1: ramp of register %2 wants everyMs >= 1 and to >= from")
                     .arg(d.Address)
                     .arg(ramp.Register));
        d.Ramps.push_back(ramp);
    }
    for (const auto& r : o.value(QLatin1String("readOnly")).toArray())
        d.ReadOnly.insert(uint16_t(Number(r, QStringLiteral("readOnly"))));
    // A device made from a type already refuses such writes; only an explicit false turns that
    // off.
    ReadBool(o, "refuseReadOnlyWrites", d.RefuseReadOnlyWrites);
    // Any other text, and no key at all, means the device answers first and switches afterwards.
    d.SwitchBaudAtOnce = o.value(QLatin1String("baudSwitch")).toString() == "atOnce";
    Read(o, "restartMs", d.RestartMs);
    ReadBool(o, "refuseReset", d.RefuseReset);
    Read(o, "refuseSymbolPart", d.RefuseSymbolPart);
    d.Ident = ParseIdent(o.value(QLatin1String("ident")).toObject());
    d.Faults = ParseFaults(o.value(QLatin1String("faults")).toObject());
    // Passing d.Service in keeps the reset code that the type or the mbid lookup supplied. Ident
    // and faults, by contrast, start from fresh defaults.
    d.Service = ParseService(o.value(QLatin1String("service")).toObject(), d.Service);
    const QJsonObject boot = o.value(QLatin1String("bootloader")).toObject();
    d.Boot = ParseBootloader(boot);
    // Tests for the key and not for an empty name, so a scenario can give an empty name on
    // purpose. The ident must have been parsed by now.
    if (!boot.contains(QLatin1String("name")))
        d.Boot.Name = d.Ident.DeviceName; // a device's bootloader tells the device's own name
    return d;
}
} // namespace

// baseFolder is what relative catalogue paths are resolved against; absolute paths are kept as
// they are.
SimScenario ParseScenario(const QByteArray& json, const QString& baseFolder)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Text that does not parse gives a null document, so this one test catches syntax errors and a
    // top level that is no object.
    if (!doc.isObject())
        Fail(QStringLiteral("scenario: %1").arg(error.errorString()));
    const QJsonObject root = doc.object();
    QString typesDb = root.value(QLatin1String("typesDb")).toString();
    if (!typesDb.isEmpty())
        typesDb = QDir(baseFolder).filePath(typesDb);
    // The fallback goes only into catalogues, while typesDb itself stays empty. Thus a device with
    // a "type" always has a catalogue path to search, but one with an "mbid" gets registers only
    // if the scenario names a catalogue.
    SimCatalogues catalogues{typesDb.isEmpty() ? ProgramDataFile(QStringLiteral("types.db")) : typesDb,
                             root.value(QLatin1String("userTypesDb")).toString()};
    catalogues.UserTypesDb = catalogues.UserTypesDb.isEmpty()
                                 ? ProgramFile(QStringLiteral("usertypes.db"))
                                 : QDir(baseFolder).filePath(catalogues.UserTypesDb);
    SimScenario s;
    for (const auto& p : root.value(QLatin1String("ports")).toArray()) {
        const QJsonObject po = p.toObject();
        SimPortConfig port;
        if (po.contains(QLatin1String("tcp"))) {
            Read(po, "tcp", port.TcpPort);
            // TcpPort is also what tells the line kinds apart: 0 or more means a network line.
            // Port 0 is allowed and stands for any free port.
            if (port.TcpPort < 0 || port.TcpPort > 0xFFFF)
                Fail(QStringLiteral("tcp port %1 is no TCP port").arg(port.TcpPort));
            port.Framing =
                FramingNamed(po.value(QLatin1String("framing")).toString(QStringLiteral("rtu")));
            // The mere presence of the key is refused, even with the value false.
            if (po.contains(QLatin1String("wireTime")))
                Fail(QStringLiteral("tcp port %1: a network line has no wire time")
                         .arg(port.TcpPort));
            // Cleared before the common reads below, so a network line has number 0 unless its
            // object gives a "com" to name it.
            port.Com = 0;
        } else if (!po.contains(QLatin1String("com")))
            Fail(QStringLiteral("a port without \"com\""));
        Read(po, "com", port.Com);
        ReadBool(po, "wireTime", port.WireTime);
        Read(po, "turnaroundUs", port.TurnaroundUs);
        Read(po, "wireBits", port.WireBits);
        Read(po, "tap", port.Tap);
        // The tap needs a number different from the line's own, and a network line cannot have
        // one; 0 means no tap.
        if (port.Tap != 0 && (port.TcpPort >= 0 || port.Tap == port.Com))
            Fail(QStringLiteral("COM%1: a tap is a serial line's, on a COM of its own").arg(port.Com));
        for (const auto& d : po.value(QLatin1String("devices")).toArray())
            port.Devices.push_back(ParseDevice(d.toObject(), typesDb, catalogues));
        s.Ports.push_back(std::move(port));
    }
    return s;
}

// The comparison is exact, so "RTU" in capitals is refused.
SimFraming FramingNamed(const QString& name)
{
    if (name == QLatin1String("rtu"))
        return SimFraming::Rtu;
    if (name == QLatin1String("mbap"))
        return SimFraming::Mbap;
    Fail(QStringLiteral("framing \"%1\" is neither \"rtu\" nor \"mbap\"").arg(name));
}

SimScenario LoadScenario(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1").arg(path));
    return ParseScenario(f.readAll(), QFileInfo(path).absolutePath());
}

// Reads the registers of the type with this mbid, one run per row of the join. An unknown mbid
// gives an empty map, not an error; a missing file and database errors throw.
std::map<uint16_t, uint16_t> CatalogueRegisters(const QString& typesDb, uint16_t mbid)
{
    if (!QFileInfo::exists(typesDb))
        Fail(QStringLiteral("no catalogue %1").arg(typesDb));
    std::map<uint16_t, uint16_t> regs;
    try {
        SqliteDatabase db(typesDb);
        SqliteStatement q(
            db, QStringLiteral("SELECT Regs.RegNo, Regs.RegCount, Regs.MinValue FROM Devices "
                               "JOIN DevRegs ON DevRegs.DID = Devices.ID "
                               "JOIN Regs ON DevRegs.RID = Regs.ID WHERE Devices.MBID = :MBID"));
        // The catalogue keeps the MBID as text, "$" and four capital hexadecimal digits, so 0x1ab
        // has to be asked for as "$01AB".
        q.Bind(":MBID", QStringLiteral("$%1").arg(mbid, 4, 16, QLatin1Char('0')).toUpper());
        while (q.Next()) {
            const qint64 address = Number(QJsonValue(q.Text("RegNo")), QStringLiteral("RegNo"));
            // The sign of RegCount is dropped here, and a count of 0 is treated as one register by
            // the loop below.
            const qint64 count = qAbs(q.Integer("RegCount", 1));
            bool ok = false;
            // The minimum is used only if it is a plain decimal number and the value fills one
            // register: "-5" is stored as 0xFFFB. Wider values and other text start at 0.
            const qint64 min = q.Text("MinValue").toLongLong(&ok);
            for (qint64 i = 0; i < qMax<qint64>(count, 1); ++i)
                regs[uint16_t(address + i)] = uint16_t(ok && count == 1 ? min : 0);
        }
    } catch (const EDatabaseError& e) {
        Fail(QStringLiteral("%1: %2").arg(typesDb, QString::fromUtf8(e.what())));
    }
    return regs;
}

// ParseDevice calls this after CatalogueRegisters, which has already reported a missing file;
// there is no such test here.
std::optional<TDevFunctions> CatalogueFunctions(const QString& typesDb, uint16_t mbid)
{
    try {
        SqliteDatabase db(typesDb);
        // All columns are selected so that a catalogue without a Functions column still answers
        // the query; naming the column would make the statement itself fail. Its presence is then
        // tested on the result.
        SqliteStatement q(db, QStringLiteral("SELECT * FROM Devices WHERE MBID = :MBID"));
        q.Bind(":MBID", QStringLiteral("$%1").arg(mbid, 4, 16, QLatin1Char('0')).toUpper());
        if (!q.Next() || q.ColumnIndex(QStringLiteral("Functions")) < 0)
            return std::nullopt;
        return ParseFunctions(q.Text("Functions"));
    } catch (const EDatabaseError& e) {
        Fail(QStringLiteral("%1: %2").arg(typesDb, QString::fromUtf8(e.what())));
    }
}
