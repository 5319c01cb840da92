/*
 * Turns the raw identification data of a device into texts and numbers for display. The two record
 * classes keep a constant copy of their record and compute each answer on request, so their
 * methods can be called in any order. Version numbers go through text: the fields are formatted
 * first, then VersionNumber parses the result. THiRegsDevInfo treats all-zero version or serial
 * fields as absent, while TReportSlave formats zeros like other values. TDeviceIdTexts works apart
 * from both, on pairs of id and text.
 */
#include "core/model/devinforecords.h"

#include <QLocale>
#include <QStringList>
#include <cstring>

namespace {

// Printing a BCD value in base 16 gives its decimal digits directly: 0x23 becomes "23". The digits
// argument is a minimum width, so a longer value is not cut.
QString Hex(unsigned value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The two version bytes are BCD and go through Hex, but the build is a plain number printed in
// decimal: 0x01, 0x23 and 456 give "1.23 (b.456)".
QString FormatSoftVer(uint8_t major, uint8_t minor, uint16_t build)
{
    return QStringLiteral("%1.%2 (b.%3)").arg(Hex(major, 1), Hex(minor, 2)).arg(build);
}

// A version text read as a decimal number, with the build digits appended to the fraction.
double VersionNumber(QString text)
{
    // "1.23 (b.456)" loses the four characters " (b." and then the bracket, leaving "1.23456". A
    // bootloader version has neither mark and passes unchanged.
    const qsizetype open = text.indexOf(QLatin1String(" (b."));
    if (open >= 0)
        text.remove(open, 4);
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close >= 0)
        text.remove(close, 1);
    bool ok = false;
    // The text has a dot as its decimal point whatever the user's language, hence the C locale. A
    // digit that is not BCD, as in "1.2A", makes the parse fail and gives 0.
    const double n = QLocale::c().toDouble(text, &ok);
    return ok ? n : 0;
}

// A padded text field up to its first zero byte, without leading or trailing blanks and
// control characters.
QString FieldText(const char* field, size_t size)
{
    // A text that fills its field has no terminating zero, so the search must stop at the field's
    // size.
    const QString text = QString::fromLatin1(field, qsizetype(strnlen(field, size)));
    qsizetype from = 0, to = text.size();
    // Both loops compare from with to, so a field of blanks alone ends as an empty text and the
    // length never goes negative.
    while (from < to && text[from].unicode() <= ' ')
        ++from;
    while (to > from && text[to - 1].unicode() <= ' ')
        --to;
    return text.mid(from, to - from);
}

// Joins the parts of two 4-bit sub-codes, high half first, skipping empty parts.
QString JoinParts(const QString& high, const QString& low)
{
    QStringList parts;
    for (const QString& p : {high, low})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QLatin1String(" + "));
}

// Code 0 gives an empty text, which JoinParts leaves out; a code above 4 still shows up, as
// "(Unknown)".
QString InputPart(unsigned code)
{
    switch (code) {
    case 0:
        return QString();
    case 1:
        return TReportSlave::tr("UN");
    case 2:
        return TReportSlave::tr("DT");
    case 3:
        return TReportSlave::tr("DTH");
    case 4:
        return TReportSlave::tr("DAF");
    default:
        return TReportSlave::tr("(Unknown)");
    }
}

// Unlike in InputPart, code 1 counts as no part here, just as 0 does.
QString OutputPart(unsigned code)
{
    switch (code) {
    case 0:
    case 1:
        return QString();
    case 2:
        return TReportSlave::tr("Ia 0-20mA");
    case 3:
        return TReportSlave::tr("Ip 4-20mA");
    case 4:
        return TReportSlave::tr("U 0-10V");
    default:
        return TReportSlave::tr("(Unknown)");
    }
}

// One row of a hardware table. Text stays in the source language, because the tables are built
// before a translation can be chosen; Describe translates it at each call.
struct Description
{
    int Code;
    const char* Text;
    // False shows Text as it stands, without a lookup in the translations.
    bool Translated;
};

// Input hardware by code. Some names are product names and stay as they are.
const Description Inputs[] = {
    {0, QT_TRANSLATE_NOOP("TReportSlave", "[NONE]"), true},
    {1, "Current [16-bit]", false},
    {2, "PT-100 [16-bit]", false},
    {3, QT_TRANSLATE_NOOP("TReportSlave", "Voltage"), true},
    {4, QT_TRANSLATE_NOOP("TReportSlave", "Bridge [24-bit]"), true},
    {5, "PT-100 [16-bit]", false},
    {6, "PT-100 [16-bit]", false},
    {7, QT_TRANSLATE_NOOP("TReportSlave", "Current-voltage"), true},
    {8, QT_TRANSLATE_NOOP("TReportSlave", "Current"), true},
    {9, QT_TRANSLATE_NOOP("TReportSlave", "Voltage"), true},
    {10, QT_TRANSLATE_NOOP("TReportSlave", "Pulse (4-inputs)"), true},
    {11, "PT-100 [16-bit]", false},
    {12, QT_TRANSLATE_NOOP("TReportSlave", "Current-voltage"), true},
    {13, QT_TRANSLATE_NOOP("TReportSlave", "Thermocouple"), true},
    {14, QT_TRANSLATE_NOOP("TReportSlave", "RTD [16-bit] (2/3 wires)"), true},
    {15, QT_TRANSLATE_NOOP("TReportSlave", "BCD encoding"), true},
    {16, "RS-485 Master/Slave", false},
    {31, "RS-485 Master/Slave, BCD", false},
    {32, QT_TRANSLATE_NOOP("TReportSlave", "Thermocouple"), true},
    {33, QT_TRANSLATE_NOOP("TReportSlave", "Rapid pulse"), true},
    {34, QT_TRANSLATE_NOOP("TReportSlave", "Economical pulse"), true},
    {35, QT_TRANSLATE_NOOP("TReportSlave", "Current 4-20mA [16-bit]"), true},
    {36, QT_TRANSLATE_NOOP("TReportSlave", "DCF77, Temperature (DS18X20)"), true},
    {37, QT_TRANSLATE_NOOP("TReportSlave", "I, U, RTD (2/3/4 wires), TC, mV"), true},
    {38, QT_TRANSLATE_NOOP("TReportSlave", "RTD [16-bit] (2/3/4 wires), TC/mV"), true},
    {39, QT_TRANSLATE_NOOP("TReportSlave", "DCF77, Temperature (SHT11)"), true},
    {40, QT_TRANSLATE_NOOP("TReportSlave", "I, U, RTD (2/3 wires), TC, mV"), true},
    {48, QT_TRANSLATE_NOOP("TReportSlave", "Current 4-20mA + 5 Digital Inputs"), true},
    {127, QT_TRANSLATE_NOOP("TReportSlave", "Accelerometric"), true},
    {129, QT_TRANSLATE_NOOP("TReportSlave", "Current [12-bit]"), true},
};

// Code 5 has no row because OutputsDescr builds its text from two sub-codes before it would look
// here.
const Description Outputs[] = {
    {0, QT_TRANSLATE_NOOP("TReportSlave", "[NONE]"), true},
    {1, QT_TRANSLATE_NOOP("TReportSlave", "Current active 0-20mA"), true},
    {2, QT_TRANSLATE_NOOP("TReportSlave", "Current passive 4-20mA"), true},
    {3, QT_TRANSLATE_NOOP("TReportSlave", "Current passive 4-20mA (isol.)"), true},
    {4, QT_TRANSLATE_NOOP("TReportSlave", "Voltage active 0-10V"), true},
};

// The array is taken by reference so that its size is deduced, and a new row needs no other
// change. Rows need no order, but the first match wins. A code without a row gives an empty text,
// not "(Unknown)".
template <size_t N> QString Describe(const Description (&table)[N], int code)
{
    for (const auto& d : table)
        if (d.Code == code)
            return d.Translated ? TReportSlave::tr(d.Text) : QString::fromLatin1(d.Text);
    return QString();
}

} // namespace

QString TReportSlave::SoftVer() const
{
    return FormatSoftVer(ReportR.SoftVerMajorBCD, ReportR.SoftVerMinorBCD2, ReportR.SoftVerBuild);
}

double TReportSlave::SoftVerNum() const
{
    return VersionNumber(SoftVer());
}

QString TReportSlave::ManufacturerName() const
{
    return FieldText(ReportR.ManufacturerName, sizeof ReportR.ManufacturerName);
}

QString TReportSlave::DeviceName() const
{
    return FieldText(ReportR.DeviceName, sizeof ReportR.DeviceName);
}

QString TReportSlave::BootloaderStr() const
{
    return FieldText(ReportR.BootloadStr, sizeof ReportR.BootloadStr);
}

// The minor byte keeps two digits, so 0x01 and 0x05 give "1.05", which BootloaderVerNum reads as
// 1.05 and not 1.5.
QString TReportSlave::BootloaderVer() const
{
    return Hex(ReportR.BootVerMajorBCD, 1) + QLatin1Char('.') + Hex(ReportR.BootVerMinorBCD2, 2);
}

double TReportSlave::BootloaderVerNum() const
{
    return VersionNumber(BootloaderVer());
}

// Both halves must be in host order already. Padding each to four digits keeps leading zeros:
// 0x0012 and 0x3456 give "0012P3456".
QString FormatSerial(uint16_t hi, uint16_t lo)
{
    return Hex(hi, 4) + QLatin1Char('P') + Hex(lo, 4);
}

QString TReportSlave::SerialNumber() const
{
    return FormatSerial(ReportR.SerialNrHiBCD, ReportR.SerialNrLoBCD);
}

QString TReportSlave::InputsDescr() const
{
    // Type 41 packs two 4-bit sub-codes into the extension byte: 0x23 gives "DT + DTH", and 0x20
    // gives "DT" alone.
    if (ReportR.InputType == 41)
        return JoinParts(InputPart(ReportR.InputTypeExt >> 4),
                         InputPart(ReportR.InputTypeExt & 15));
    return Describe(Inputs, ReportR.InputType);
}

QString TReportSlave::OutputsDescr() const
{
    if (ReportR.OutputType != 5)
        return Describe(Outputs, ReportR.OutputType);
    const unsigned high = ReportR.OutputTypeExt >> 4, low = ReportR.OutputTypeExt & 15;
    // Zero has equal halves too, so it must be caught before the comparison below, which would
    // answer "2x" with nothing after it.
    if (ReportR.OutputTypeExt == 0)
        return tr("[NONE]");
    // Equal halves are written once: 0x22 gives "2xIa 0-20mA", whereas 0x23 gives "Ia 0-20mA + Ip
    // 4-20mA".
    if (high == low)
        return QLatin1String("2x") + OutputPart(high);
    return JoinParts(OutputPart(high), OutputPart(low));
}

QString THiRegsDevInfo::SoftVer() const
{
    if (DevInfoR.SoftVerMajor_BCD == 0 && DevInfoR.SoftVerMinor_BCD2 == 0 &&
        DevInfoR.SoftVerBuild == 0)
        return QString();
    return FormatSoftVer(DevInfoR.SoftVerMajor_BCD, DevInfoR.SoftVerMinor_BCD2,
                         DevInfoR.SoftVerBuild);
}

double THiRegsDevInfo::SoftVerNum() const
{
    const QString v = SoftVer();
    // VersionNumber would turn an empty text into 0, the same as for an unreadable version; -1
    // keeps a missing version apart.
    return v.isEmpty() ? -1 : VersionNumber(v);
}

QString THiRegsDevInfo::SerialNumber() const
{
    // One zero half is still a serial number: 0 and 0x3456 give "0000P3456".
    if (DevInfoR.SerialHi_BCD == 0 && DevInfoR.SerialLo_BCD == 0)
        return QString();
    return FormatSerial(DevInfoR.SerialHi_BCD, DevInfoR.SerialLo_BCD);
}

QString TDeviceIdTexts::ObjectName(quint8 id)
{
    switch (id) {
    case 0:
        return tr("Vendor");
    case 1:
        return tr("Product code");
    case 2:
        return tr("Revision");
    case 3:
        return tr("Vendor URL");
    case 4:
        return tr("Product name");
    case 5:
        return tr("Model name");
    case 6:
        return tr("Application name");
    }
    // The id is padded to two hex digits, so 7 reads "Object 07h".
    return tr("Object %1h").arg(QStringLiteral("%1").arg(id, 2, 16, QLatin1Char('0')).toUpper());
}

QString TDeviceIdTexts::Identity(const TDeviceIdObjects& objects)
{
    // The outer loop sets the order to 0, 1, 2 however the objects are listed: {2, "2.1"}, {0,
    // "Acme"} gives "Acme 2.1". Blank texts are skipped so that no double space appears, and an id
    // listed twice contributes both texts.
    QStringList basic;
    for (quint8 id = 0; id <= 2; ++id)
        for (const auto& [k, v] : objects)
            if (k == id && !v.trimmed().isEmpty())
                basic << v.trimmed();
    return basic.join(QLatin1Char(' '));
}
