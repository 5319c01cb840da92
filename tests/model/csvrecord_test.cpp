// CSV meant for spreadsheets: a field that a spreadsheet would run as a formula is written as
// text, a line break inside a field is quoted, and our own register map reader gets back
// exactly what was written.
#include "core/catalogue/registermapcsv.h"
#include "fixturecatalogue.h"
#include "core/base/delimited.h"
#include "core/model/device.h"
#include "core/modbus/comports.h"
#include "programcatalogue.h"
#include "core/workspace/commissioningreport.h"
#include "core/workspace/watchdata.h"

#include <gtest/gtest.h>

TEST(CsvRecord, FormulasBecomeTextAndLineBreaksAreQuoted)
{
    const struct
    {
        const char* field;
        const char* written;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"\tTAB", "'\tTAB"},
        {"'=x", "''=x"}, // its own apostrophe survives the reader
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-1e-3", "-1e-3"},
        {"'plain", "'plain"},
        {"a=b", "a=b"},
        {"", ""},
        {"-", "'-"},
        {"one\r\ntwo", "\"one\r\ntwo\""},
        {"one\ntwo", "\"one\ntwo\""},
        {"a,b", "\"a,b\""},
    };
    for (const auto& c : cases) {
        const QString field = QString::fromUtf8(c.field);
        SCOPED_TRACE(c.field);
        EXPECT_EQ(CsvRecord({field}).toStdString(), c.written);
        EXPECT_EQ(CsvFieldText(NeutralisedCsvField(field)), field);
    }
    EXPECT_EQ(CsvRecord({QStringLiteral("=1"), QStringLiteral("2")}, QLatin1Char(';')), QStringLiteral("'=1;2"));
}

// A register map's names, values and descriptions that look like formulas are written as text,
// and read back as they were.
TEST(CsvRecord, RegisterMapsRoundTripTheirNeutralisedTexts)
{
    TRegisterMap map = ParseRegisterMap("address,kind,name,format,values,description\n"
                                        "0,holding,\"=HYPERLINK(\"\"http://x\"\")\",s16,-1=off;1=on,@SUM(1)\n"
                                        "1,holding,'=quoted,u16,,-dash\n");
    ASSERT_EQ(map.Rows.size(), 2u);
    // The apostrophe before a formula marks text, as in a spreadsheet.
    EXPECT_EQ(map.Rows[1].Name, QStringLiteral("=quoted"));
    const QByteArray written = WriteRegisterMap(map);
    for (const char* formula : {",=HYPERLINK", ",\"=HYPERLINK", ",@SUM", ",-dash", ",-1=off"})
        EXPECT_FALSE(written.contains(formula)) << formula << " in\n" << written.toStdString();
    const TRegisterMap again = ParseRegisterMap(written);
    ASSERT_EQ(again.Rows.size(), 2u);
    EXPECT_EQ(again.Rows[0].Name, QStringLiteral("=HYPERLINK(\"http://x\")"));
    EXPECT_EQ(again.Rows[0].Description, QStringLiteral("@SUM(1)"));
    ASSERT_EQ(again.Rows[0].Values.size(), 2u);
    EXPECT_EQ(again.Rows[1].Name, QStringLiteral("=quoted"));
    EXPECT_EQ(again.Rows[1].Description, QStringLiteral("-dash"));
    EXPECT_EQ(WriteRegisterMap(again), written);
}

// The report and the live values' header take names from the catalogue and the register maps.
TEST(CsvRecord, ReportAndWatchCsvWriteNamesAsText)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TComPortItem line(&ProgramCatalogue());
    line.Number = 1;
    TDevice* device = line.Devices().AddInitialized(1, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    device->FWasRead = true;
    TRegister& reg = *device->Regs().FindRegisterByID(1);
    reg.Name = QStringLiteral("=HYPERLINK(\"http://x\")");
    reg.Desc = QStringLiteral("two\nlines");
    const QString report = TCommissioningReport::Csv({&line});
    EXPECT_TRUE(report.contains(QStringLiteral(",\"'=HYPERLINK(\"\"http://x\"\")\",")));
    EXPECT_FALSE(report.contains(QStringLiteral(",=HYPERLINK")));

    const TWatchData data{{{1, QStringLiteral("+cmd|' /C calc'!A0"), QString(), 0}}};
    EXPECT_EQ(data.CsvHeader(), QStringLiteral("Time (ms);'+cmd|' /C calc'!A0"));
}
