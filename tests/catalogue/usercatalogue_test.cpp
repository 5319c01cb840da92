// The user's catalogue: register maps imported from CSV, loaded as the program loads any type,
// refused with their line and reason, and exported back.
#include "core/catalogue/catalogueerror.h"
#include "core/catalogue/registermapcsv.h"
#include "core/catalogue/usercatalogue.h"
#include "core/model/device.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Returns an empty array when the file cannot be opened, for example when the environment variable
// is not set. The first test asserts that it is not empty, so a wrong setup shows there as such
// and not as a parser error.
QByteArray exampleMap()
{
    QFile f(qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/data/registermaps/example-energy-meter.csv"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own temporary directory and with it a new user database, so types imported by
// one test are not seen by another. The shipped types.db is the one in the directory of the built
// program.
class UserCatalogueTest : public ::testing::Test
{
protected:
    // Must stay declared before catalogue: members are built in this order, and the initializer of
    // catalogue takes its path from dir. Destruction runs the other way, so the catalogue is gone
    // before the directory is deleted.
    QTemporaryDir dir;
    TUserCatalogue catalogue{dir.filePath(QStringLiteral("usertypes.db")),
                             qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/types.db")};

    // Looks the register up by its exact name, case included, and returns a reference that must
    // not be used after the device is gone. A miss is recorded as a non-fatal failure, so the
    // checks that follow still run, against an empty register.
    const TRegister& reg(TDevice& d, const QString& name)
    {
        for (int i = 0; i < d.Regs().Count(); ++i)
            if (d.Regs().Items(i).Name == name)
                return d.Regs().Items(i);
        ADD_FAILURE() << "no register " << name.toStdString();
        // Static because a reference to it is returned; a local object would be gone by the time
        // the caller reads it.
        static TRegister none(nullptr);
        return none;
    }
};
} // namespace

TEST_F(UserCatalogueTest, ExampleMapLoadsAsTheProgramLoadsAType)
{
    ASSERT_FALSE(exampleMap().isEmpty());
    // The last argument is the permission to replace a type of the same name. With false an
    // existing name is refused, as the name checks further down show.
    catalogue.Import(exampleMap(), QStringLiteral("EM-3 meter"), false);
    ASSERT_EQ(catalogue.Types().size(), 1u);
    EXPECT_EQ(catalogue.Types()[0].Name, QStringLiteral("EM-3 meter"));

    TDevice d(nullptr);
    // The lookup ignores case, and the device then carries the name in the spelling given at the
    // import, not the one asked for.
    ASSERT_TRUE(catalogue.InitDevice(d, QStringLiteral("em-3 METER")));
    EXPECT_EQ(d.FName, QStringLiteral("EM-3 meter"));
    EXPECT_EQ(d.FMaxRegsInBlock, 125);
    EXPECT_EQ(d.Regs().Count(), 17);
    for (int i = 0; i < d.Regs().Count(); ++i) // the grid shows them in both of its views
        EXPECT_TRUE(d.Regs().Items(i).InView(0) && d.Regs().Items(i).InView(1)) << i;

    const TRegister& voltage = reg(d, QStringLiteral("Voltage L1-N"));
    EXPECT_TRUE(voltage.Input);
    EXPECT_EQ(voltage.RegNo, 0);
    EXPECT_EQ(voltage.RegCount, 2);
    EXPECT_EQ(voltage.RegFormat, rfFloat32);
    // Point is the negated number of decimals: -1 is one decimal place, and the register with 3
    // decimals in the next test has -3.
    EXPECT_EQ(voltage.Point, -1);
    EXPECT_TRUE(voltage.IsReadOnly());
    EXPECT_EQ(voltage.ValueUnits, QStringLiteral("V"));
    EXPECT_EQ(voltage.Desc, QStringLiteral("Phase voltage of L1 against neutral"));
    // The two ends of qint64 are what a float gets when its limits are not narrowed, so any value
    // that fits the field passes.
    EXPECT_EQ(voltage.MinValue, std::numeric_limits<qint64>::min());
    EXPECT_EQ(voltage.MaxValue, std::numeric_limits<qint64>::max());

    const TRegister& frequency = reg(d, QStringLiteral("Frequency"));
    EXPECT_EQ(frequency.MinValue, 4500);
    EXPECT_EQ(frequency.MaxValue, 6500);

    const TRegister& energy = reg(d, QStringLiteral("Imported energy"));
    EXPECT_EQ(energy.RegFormat, rfUnsigned32);
    EXPECT_EQ(energy.WordOrder, woCDAB);
    EXPECT_EQ(energy.RegNo, 0x20);
    // 4294967295 is 2^32 - 1, the top of u32. The limits are filled from the format when the map
    // gives none, and the export leaves them blank again.
    EXPECT_EQ(energy.MaxValue, 4294967295LL);
    EXPECT_EQ(reg(d, QStringLiteral("Operating hours")).WordOrder, woABCD);

    const TRegister& baud = reg(d, QStringLiteral("Baud rate"));
    EXPECT_FALSE(baud.Input);
    EXPECT_FALSE(baud.IsReadOnly());
    // A register with a value list gets the format rfList instead of that of its number, and an
    // editor of its own.
    EXPECT_EQ(baud.RegFormat, rfList);
    EXPECT_EQ(baud.Editor, 8);
    ASSERT_TRUE(baud.ValueList);
    ASSERT_EQ(baud.ValueList->Items.size(), 5u);
    EXPECT_EQ(baud.ValueList->Items[2].Value, 2u);
    EXPECT_EQ(baud.ValueList->Items[2].Desc, QStringLiteral("9600"));

    const TRegister& offset = reg(d, QStringLiteral("Voltage offset L1"));
    EXPECT_EQ(offset.RegFormat, rfSigned16);
    // Limits are kept as whole numbers in steps of the last decimal: -5 with one decimal is -5 *
    // 10 = -50.
    EXPECT_EQ(offset.MinValue, -50);
    EXPECT_EQ(offset.MaxValue, 50);
    EXPECT_EQ(offset.Editor, 5);
    // In the CSV the inner quotes are doubled within a quoted cell; here they must have become
    // single ones.
    EXPECT_EQ(reg(d, QStringLiteral("Demand period")).Desc, QStringLiteral("Period of the averaged \"demand\" power"));

    TDevice unknown(nullptr);
    // A type that does not exist is reported through the result, not through an exception.
    EXPECT_FALSE(catalogue.InitDevice(unknown, QStringLiteral("no such type")));
}

TEST_F(UserCatalogueTest, FormatsLimitsAndTextsMapIntoTheCatalogue)
{
    // Semicolons, a BOM, LF line ends, columns in another order and case, a quoted line break.
    catalogue.Import("\xEF\xBB\xBF" "Name;FORMAT;Kind;Address;min;max;decimals;description\n"
                     "a;s64;holding;10;;;;\n"
                     "b;u64-ws;holding;20;;;;\n"
                     "c;f64;input;0x10;-1.5;2.25;2;\"two\nlines\"\n"
                     "d;s32-ws;holding;30;-0.001;0;3;50% {not a brace pair\n"
                     "e;u16;holding;65535;;;;\n"
                     "f;f32;holding;40;;;;\n"
                     "g;f32-badc;holding;50;;;;\n"
                     "h;S32-DCBA;input;60;;;;\n"
                     "i;u64-cdab;holding;70;;;;\n"
                     "j;f64-abcd;holding;80;;;;\n",
                     QStringLiteral("T"), false);
    TDevice d(nullptr);
    ASSERT_TRUE(catalogue.InitDevice(d, QStringLiteral("T")));
    const TRegister& a = reg(d, QStringLiteral("a"));
    EXPECT_EQ(a.RegFormat, rfSigned64);
    // 64 bits take four registers of 16 bits.
    EXPECT_EQ(a.RegCount, 4);
    EXPECT_EQ(a.MinValue, std::numeric_limits<qint64>::min());
    EXPECT_FALSE(a.IsReadOnly()); // holding without an access is written
    const TRegister& b = reg(d, QStringLiteral("b"));
    EXPECT_EQ(b.RegFormat, rfUnsigned64);
    EXPECT_EQ(b.WordOrder, woCDAB); // the older name of cdab
    EXPECT_EQ(reg(d, QStringLiteral("g")).WordOrder, woBADC);
    EXPECT_EQ(reg(d, QStringLiteral("h")).WordOrder, woDCBA);
    EXPECT_EQ(reg(d, QStringLiteral("i")).WordOrder, woCDAB);
    EXPECT_EQ(reg(d, QStringLiteral("j")).WordOrder, woABCD);
    EXPECT_EQ(b.MinValue, 0);
    // Limits are signed 64-bit numbers, so the upper half of the u64 range cannot be expressed.
    // The default stops at 9223372036854775807, and a max one above that is refused in the next
    // test.
    EXPECT_EQ(b.MaxValue, std::numeric_limits<qint64>::max());
    const TRegister& c = reg(d, QStringLiteral("c"));
    EXPECT_EQ(c.RegFormat, rfFloat64);
    EXPECT_TRUE(c.Input);
    EXPECT_TRUE(c.IsReadOnly()); // an input register without an access is read
    EXPECT_EQ(c.RegNo, 16);
    // Scaled by the two decimals: -1.5 * 100 = -150 and 2.25 * 100 = 225. The scaling has to be
    // exact, with no rounding error from a binary float.
    EXPECT_EQ(c.MinValue, -150);
    EXPECT_EQ(c.MaxValue, 225);
    // The line break inside the quotes belongs to the cell and does not end the row.
    EXPECT_EQ(c.Desc, QStringLiteral("two\nlines"));
    // This is the register "d"; the variable is called e because d is already the device.
    const TRegister& e = reg(d, QStringLiteral("d"));
    EXPECT_EQ(e.RegFormat, rfSigned32);
    // -0.001 with three decimals is -1, the smallest step below zero.
    EXPECT_EQ(e.MinValue, -1);
    EXPECT_EQ(e.Point, -3);
    // A lone opening brace is taken as plain text, since without a closing one there is no
    // expression to evaluate. A complete pair is refused, as the case with {1+1} below shows.
    EXPECT_EQ(e.Desc, QStringLiteral("50% {not a brace pair"));
    EXPECT_EQ(reg(d, QStringLiteral("e")).RegNo, 65535);
    // A float without decimals is typed as text: a number box would round it to a whole number.
    EXPECT_EQ(reg(d, QStringLiteral("f")).Editor, 2);
    EXPECT_EQ(c.Editor, 5);
}

TEST_F(UserCatalogueTest, BrokenMapsAreRefusedWithTheirLineAndChangeNothing)
{
    // A type that is there before the faulty imports. Its export is compared at the end, which
    // shows that a refused import left the stored data alone.
    catalogue.Import(exampleMap(), QStringLiteral("Kept"), false);
    const QByteArray exported = catalogue.Export(QStringLiteral("Kept"));
    const QByteArray header = "address,kind,name,format,unit,decimals,access,min,max,values,description\r\n";
    const QByteArray good = "1,holding,ok,u16,,,,,,,\r\n";
    struct Case
    {
        // May hold several rows, parted by CR LF; the final line end is added in the loop.
        const char* rows;
        int line;
        // Only a part of the message, so that the rest of the wording can change without touching
        // the table.
        const char* reason;
    };
    const Case cases[] = {
        {"70000,holding,x,u16,,,,,,,", 3, "address '70000' is not a number"},
        {"-1,holding,x,u16,,,,,,,", 3, "address '-1'"},
        {"65535,holding,x,u32,,,,,,,", 3, "run past 65535"},
        {"5,relay,x,u16,,,,,,,", 3, "kind 'relay' is not one of holding, input, coil, discrete"},
        {"5,coil,x,u16,,,,,,,", 3, "a coil has the format bit, not u16"},
        {"5,holding,x,bit,,,,,,,", 3, "the format bit is for coils and discrete inputs"},
        {"5,discrete,x,bit,,,rw,,,,", 3, "a discrete input cannot be written"},
        {"5,coil,x,bit,,,,,1,,", 3, "a bit has no min, max, decimals or unit"},
        {"5,coil,x,bit,V,,,,,,", 3, "a bit has no min, max, decimals or unit"},
        {"5,coil,x,bit,,,,,,0=off;2=on,", 3, "names its two states, 0 and 1"},
        {"5,coil,x,bit,,,,,,1=on,", 3, "names its two states, 0 and 1"},
        {"1,coil,x,bit,,,,,,,\r\n1,coil,y,bit,,,,,,,", 4, "'y' at 1 overlaps 'x' of line 3 (both coils)"},
        {"5,holding,x,u17,,,,,,,", 3, "format 'u17' is not one of u16, s16, u32, s32, u64, s64, f32, f64"},
        {"5,holding,x,u16-ws,,,,,,,", 3, "one register has no word order"},
        {"5,holding,x,s16-dcba,,,,,,,", 3, "one register has no word order"},
        {"5,holding,x,f32-acbd,,,,,,,", 3, "the word order 'acbd' is not one of abcd, cdab, badc, dcba"},
        {"5,holding,x,u16,,,w,,,,", 3, "access 'w' is neither r nor rw"},
        {"5,input,x,u16,,,rw,,,,", 3, "input register cannot be written"},
        {"5,holding,x,u16,,10,,,,,", 3, "decimals '10'"},
        {"5,holding,x,u16,,,,abc,,,", 3, "min 'abc' is not a number"},
        {"5,holding,x,u16,,,,,1e3,,", 3, "max '1e3' is not a number"},
        {"5,holding,x,u16,,,,9,3,,", 3, "min 9 is greater than max 3"},
        {"5,holding,x,u16,,,,-1,,,", 3, "min -1 is beyond what u16 holds (0..65535)"},
        {"5,holding,x,s16,,1,,,3276.8,,", 3, "max 3276.8 with 1 decimals is beyond what s16 holds"},
        {"5,holding,x,u64,,,,,9223372036854775808,,", 3, "beyond what u64 holds"},
        {"5,holding,x,u16,,1,,0.25,,,", 3, "min '0.25' has more decimal places than decimals (1)"},
        {"5,holding,x,u16,,,,,,0=a;1,", 3, "the value list item '1' is not VALUE=TEXT"},
        {"5,holding,x,u16,,,,,,0=a;0x0=b,", 3, "the value 0 comes twice"},
        {"5,holding,x,u16,,,,,,70000=a,", 3, "beyond what u16 holds"},
        {"5,holding,x,u32,,,,,,0=a,", 3, "a value list needs the format u16 or s16"},
        {"5,holding,x,u16,,,,1,3,0=a;2=b;5=c,", 3, "the value list's 0, 5 lie outside min and max"},
        {"5,holding,OK,u16,,,,,,,", 3, "the name 'OK' is that of line 2 ('ok')"},
        {"5,holding,x,u16,,,,,,0=@RD26,", 3, "'@RD26' would be replaced"},
        {"0,holding,x,u32,,,,,,,", 3, "'x' at 0 overlaps 'ok' of line 2 (both holding registers)"},
        {"5,holding,,u16,,,,,,,", 3, "the name is empty"},
        {"5,holding,{1+1},u16,,,,,,,", 3, "'{1+1}' would be evaluated"},
        {"5,holding,x #Name,u16,,,,,,,", 3, "'#Name' would be taken for a reference"},
        {"5,holding,x,u16,,,,,,,a\\nb", 3, "'\\n' would become a line break"},
        {"5,holding,x,u16,R=0,,,,,,", 3, "would make it a unit rule"},
        {"5,holding,x,u16,,,", 3, "7 cells where the header has 11"},
        {"5,holding,\"x,u16,,,,,,,\r\n6,holding,y,u16,,,,,,,", 3, "a quote opened on this line is not closed"},
        {"5,holding,\"x\"y,u16,,,,,,,", 3, "text follows the closing quote"},
        {"\r\n\r\n5,holding,x,u16,,,,,,,\r\n6,holding,y,u99,,,,,,,", 6, "format 'u99'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        try {
            catalogue.Import(header + good + c.rows + "\r\n", QStringLiteral("New"), false);
            // Reached only when Import did not throw. An exception of another type is not caught
            // here and fails the whole test.
            ADD_FAILURE() << "taken";
        } catch (const ERegisterMapError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            EXPECT_TRUE(e.Reason().contains(QString::fromUtf8(c.reason))) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("line %1: ").arg(c.line)));
        }
    }
    // Faults of the whole file.
    const std::pair<QByteArray, const char*> files[] = {
        {"", "the file is empty"},
        {header, "no registers below its header"},
        {"address,kind,name\r\n1,holding,x\r\n", "the column 'format' is missing"},
        {"address,kind,name,format,colour\r\n", "unknown column 'colour'"},
        {"address,kind,name,format,Address\r\n", "the column 'address' comes twice"},
        {header + "5,holding,\xC3\x28,u16,,,,,,,\r\n", "not UTF-8"},
    };
    // The header is matched without regard to case, which makes "Address" a second "address". In
    // the last file the byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. The
    // line is not checked for these.
    for (const auto& [file, reason] : files) {
        SCOPED_TRACE(reason);
        try {
            catalogue.Import(file, QStringLiteral("New"), false);
            ADD_FAILURE() << "taken";
        } catch (const ERegisterMapError& e) {
            EXPECT_TRUE(e.Reason().contains(QString::fromUtf8(reason))) << e.what();
        }
    }
    // Names: a shipped type's, an existing one without replace, blanks, control characters.
    for (const QString& name : {QStringLiteral("umx-200"), QStringLiteral("kept"), QStringLiteral(" "),
                                QStringLiteral("a\tb")}) {
        SCOPED_TRACE(name.toStdString());
        try {
            catalogue.Import(header + good, name, false);
            ADD_FAILURE() << "taken";
        } catch (const ERegisterMapError& e) {
            EXPECT_EQ(e.Line(), 0);
        }
    }
    // Not one of the refused imports may have left a type behind, nor altered "Kept": its export
    // must be the same byte for byte.
    ASSERT_EQ(catalogue.Types().size(), 1u);
    EXPECT_EQ(catalogue.Export(QStringLiteral("Kept")), exported);
}

// Coils and discrete inputs are their own address spaces beside the registers: the same address
// in four kinds is four objects, each read with its function; a coil is a check box that names
// its states, a discrete input is only shown.
TEST_F(UserCatalogueTest, CoilsAndDiscreteInputsBesideRegistersAtTheSameAddress)
{
    // Address 0 comes four times without counting as an overlap, because overlaps are looked for
    // within one kind only. Most cells are left blank on purpose, so that the defaults for access
    // and states are tested too.
    const QByteArray map = "address,kind,name,format,unit,decimals,access,min,max,values,description\r\n"
                           "0,holding,Filter,u16,ms,,,,,,\r\n"
                           "0,input,Level,u16,,,,,,,\r\n"
                           "0,coil,Relay,bit,,,,,,0=open;1=closed,\r\n"
                           "1,coil,Pulse,bit,,,r,,,,\r\n"
                           "0,discrete,Door,bit,,,,,,,\r\n";
    catalogue.Import(map, QStringLiteral("IO"), false);
    TDevice d(nullptr);
    ASSERT_TRUE(catalogue.InitDevice(d, QStringLiteral("IO")));
    // Input and Bit together tell the four kinds apart: neither is a holding register, Input alone
    // an input register, Bit alone a coil, and both a discrete input. A coil keeps the editor 14
    // even when it is read-only, as Pulse shows.
    const struct
    {
        const char* name;
        bool input, bit, readOnly;
        int editor;
    } expected[] = {{"Filter", false, false, false, 5},
                    {"Level", true, false, true, 5},
                    {"Relay", false, true, false, 14},
                    {"Pulse", false, true, true, 14},
                    {"Door", true, true, true, 0}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const TRegister& r = reg(d, QString::fromUtf8(e.name));
        EXPECT_EQ(r.Input, e.input);
        EXPECT_EQ(r.Bit, e.bit);
        EXPECT_EQ(r.IsReadOnly(), e.readOnly);
        EXPECT_EQ(r.Editor, e.editor);
    }
    // reg() hands out a const reference, but the register belongs to the non-const device d, so
    // casting the const away is allowed.
    TRegister& relay = const_cast<TRegister&>(reg(d, QStringLiteral("Relay")));
    EXPECT_EQ(relay.RawToStr(TRawValue::Make(TRawKind::Unsigned16, 1), false), QStringLiteral("closed"));
    TRegister& door = const_cast<TRegister&>(reg(d, QStringLiteral("Door")));
    // The map gives Door no states, so the defaults Off and On apply. They are stored with the
    // type, and the export below writes them out.
    EXPECT_EQ(door.RawToStr(TRawValue::Make(TRawKind::Unsigned16, 0), false), QStringLiteral("Off"));
    TRawValue raw;
    QString why;
    // The reason text goes into why. Only the refusal is checked, not the wording.
    EXPECT_FALSE(relay.TryStrToRaw(QStringLiteral("2"), &raw, &why)) << "a bit is 0 or 1";

    // The export names the kinds and the states, and imports to the same type.
    const QByteArray exported = catalogue.Export(QStringLiteral("IO"));
    // The export spells out what the import had left blank: decimals 0 and access rw. Its text
    // therefore differs from the original map, which is why the round trip below compares one
    // export with another.
    EXPECT_TRUE(exported.contains("0,coil,Relay,bit,,0,rw,,,0=open;1=closed,")) << exported.constData();
    EXPECT_TRUE(exported.contains("0,discrete,Door,bit,,0,r,,,0=Off;1=On,")) << exported.constData();
    // The name IO is already taken, so this import succeeds only with replace set to true.
    catalogue.Import(exported, QStringLiteral("IO"), true);
    EXPECT_EQ(catalogue.Export(QStringLiteral("IO")), exported);
}

TEST_F(UserCatalogueTest, ExportGivesAFileThatImportsToTheSameType)
{
    catalogue.Import(exampleMap(), QStringLiteral("Meter"), false);
    const QByteArray first = catalogue.Export(QStringLiteral("Meter"));
    // Each register's Modicon address beside its own.
    EXPECT_TRUE(first.startsWith("address,kind,name,format,unit,decimals,access,min,max,values,description,modicon\r\n"));
    // The Modicon number of an input register is 30001 plus the address, so 32 gives 30033. The
    // description is quoted because it contains a comma. The blank limits are those of the whole
    // u32 range.
    EXPECT_TRUE(first.contains("\r\n32,input,Imported energy,u32-cdab,kWh,1,r,,,,\"Counter since the last reset, low word first\",30033\r\n")) << first.constData();
    // The stored -50 and 50 are turned back into the units of the file, -5 and 5.
    EXPECT_TRUE(first.contains("\r\n260,holding,Voltage offset L1,s16,V,1,rw,-5,5,,"));
    EXPECT_TRUE(first.contains("\"Period of the averaged \"\"demand\"\" power\""));

    catalogue.Import(first, QStringLiteral("Copy"), false);
    // The first export has both an address and a modicon column, and a row is refused when the two
    // disagree. An equal second export thus also shows that the computed Modicon numbers match.
    EXPECT_EQ(catalogue.Export(QStringLiteral("Copy")), first);
    const TRegisterMap a = catalogue.Map(QStringLiteral("Meter")), b = catalogue.Map(QStringLiteral("Copy"));
    // Has to be an ASSERT, as does the next line: the loop indexes both vectors with one counter
    // and would run past the end of a shorter one.
    ASSERT_EQ(a.Rows.size(), 17u);
    ASSERT_EQ(a.Rows.size(), b.Rows.size());
    for (size_t i = 0; i < a.Rows.size(); ++i) {
        EXPECT_EQ(a.Rows[i].Name, b.Rows[i].Name);
        EXPECT_EQ(a.Rows[i].Min, b.Rows[i].Min);
        EXPECT_EQ(a.Rows[i].Max, b.Rows[i].Max);
        EXPECT_EQ(a.Rows[i].Values.size(), b.Rows[i].Values.size());
    }

    // Replacing is one step; an s16 list keeps its patterns; removing leaves the others.
    catalogue.Import("address,kind,name,format,values\n7,holding,state,s16,-1=fault;0=ok\n", QStringLiteral("copy"), true);
    TDevice d(nullptr);
    ASSERT_TRUE(catalogue.InitDevice(d, QStringLiteral("Copy")));
    // The new map takes the place of the old one and is not merged into it: of the 17 registers of
    // the copy none is left.
    ASSERT_EQ(d.Regs().Count(), 1);
    ASSERT_TRUE(d.Regs().Items(0).ValueList);
    // List values are kept as the bits of the register, without a sign: -1 in 16 bits is 0xFFFF.
    EXPECT_EQ(d.Regs().Items(0).ValueList->Items[0].Value, 0xFFFFu);
    // The export writes that pattern as 65535 and not as the -1 of the imported file. The import
    // order of the list is kept.
    EXPECT_TRUE(catalogue.Export(QStringLiteral("Copy")).contains(",65535=fault;0=ok,"));
    // The result tells whether there was a type to remove, so the second call gives false and does
    // not throw.
    EXPECT_TRUE(catalogue.Remove(QStringLiteral("Copy")));
    EXPECT_FALSE(catalogue.Remove(QStringLiteral("Copy")));
    EXPECT_EQ(catalogue.Types().size(), 1u);
    // The name exists among the shipped types only. Export serves the user's own types and throws
    // for any other.
    EXPECT_THROW(catalogue.Export(QStringLiteral("UMX-200")), ECatalogueError);
}

TEST_F(UserCatalogueTest, LimitsBesideAValueListStandWhenTheListKeepsToThem)
{
    // The limits need not be as tight as the list, and gaps are allowed: 2 lies between 0 and 3
    // but has no text. Only list values outside min and max are refused, as with 0=a;2=b;5=c
    // beside 1 and 3 above.
    catalogue.Import("address,kind,name,format,min,max,values\r\n"
                     "1,holding,Mode,u16,0,3,0=off;1=on;3=auto\r\n",
                     QStringLiteral("Listed"), false);
    // Reads the exported text with the parser alone, without storing it, so the check is on what
    // the file says.
    const TRegisterMap map = ParseRegisterMap(catalogue.Export(QStringLiteral("Listed")));
    ASSERT_EQ(map.Rows.size(), 1u);
    EXPECT_EQ(map.Rows[0].Values.size(), 3u);
    EXPECT_EQ(map.Rows[0].Max, 3);
}

// Addresses as data sheets print them: a Modicon address gives the kind and the address, and
// beside them it must name the same register.
TEST_F(UserCatalogueTest, ModiconAddressesNameTheKindAndTheAddress)
{
    // The leading digit gives the kind (0 coil, 1 discrete input, 3 input register, 4 holding
    // register) and the rest is the address counted from 1: 30011 is input register 10. Five
    // digits end at 9999, so higher addresses use six: 465536 - 400001 = 65535. The last row has
    // no Modicon address and falls back to address and kind.
    const QByteArray map = "modicon,name,format,address,kind\r\n"
                           "40001,Filter,u16,,\r\n"
                           "30011,Level,u32,,\r\n"
                           "00001,Relay,bit,0,coil\r\n"
                           "10002,Door,bit,,discrete\r\n"
                           "465536,Last,u16,,\r\n"
                           ",Plain,u16,7,holding\r\n";
    catalogue.Import(map, QStringLiteral("Sheet"), false);
    TDevice d(nullptr);
    ASSERT_TRUE(catalogue.InitDevice(d, QStringLiteral("Sheet")));
    const struct
    {
        const char* name;
        int regNo;
        bool input, bit;
    } expected[] = {{"Filter", 0, false, false}, {"Level", 10, true, false}, {"Relay", 0, false, true},
                    {"Door", 1, true, true},     {"Last", 65535, false, false}, {"Plain", 7, false, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const TRegister& r = reg(d, QString::fromUtf8(e.name));
        EXPECT_EQ(r.RegNo, e.regNo);
        EXPECT_EQ(r.Input, e.input);
        EXPECT_EQ(r.Bit, e.bit);
    }

    // 40001 is address 0, so a 1 beside it contradicts it. No kind begins with 2, 40000 would lie
    // one below the first register, and 4001 has too few digits. The last row gives neither form
    // of address, and the message is then that of the plain address column.
    const struct
    {
        const char* row;
        const char* reason;
    } refused[] = {
        {"40001,x,u16,1,", "address 1 and Modicon address 40001 name different registers: 40001 is address 0"},
        {"40001,x,u16,,input", "kind input and Modicon address 40001 name different kinds"},
        {"20001,x,u16,,", "Modicon address '20001' is none"},
        {"40000,x,u16,,", "Modicon address '40000' is none"},
        {"4001,x,u16,,", "Modicon address '4001' is none"},
        {",x,u16,,", "address '' is not a number"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.row);
        try {
            catalogue.Import(QByteArray("modicon,name,format,address,kind\r\n") + c.row + "\r\n",
                             QStringLiteral("Bad"), false);
            ADD_FAILURE() << "taken";
        } catch (const ERegisterMapError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.reason))) << e.what();
        }
    }
    // The refused rows must not have created the type, not even an empty one.
    EXPECT_FALSE(catalogue.Contains(QStringLiteral("Bad")));
    try {
        // A header needs address or modicon, and this one has neither. The message has to name
        // both ways out.
        catalogue.Import("name,format,kind\r\nx,u16,holding\r\n", QStringLiteral("Bad"), false);
        ADD_FAILURE() << "taken";
    } catch (const ERegisterMapError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("'address' is missing (or give 'modicon')"))) << e.what();
    }
}
