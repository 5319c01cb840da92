/*
 * Turns the raw identification fields of a device into text for display, and versions into
 * numbers. Version fields hold BCD digits, so printing them in base 16 gives the digits as they
 * are read. The numeric versions are parsed back from the text, so SoftVerText and SoftVerNumber
 * must change together. TReportSlave formats whatever its fields hold, while THiRegsDevInfo treats
 * a version or serial number of nothing but zeros as absent.
 */
#include "modbus/identification.h"

#include <QLocale>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("Identification", text);
}

// Up to the first zero byte, trimmed of blanks and control characters.
QString fixedText(const char* bytes, size_t size)
{
    // The size bounds the search, as a name that fills its field has no zero byte.
    size_t n = 0;
    while (n < size && bytes[n] != '\0')
        ++n;
    QString text = QString::fromLocal8Bit(bytes, qsizetype(n));
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= ' ')
        ++b;
    while (e > b && text[e - 1].unicode() <= ' ')
        --e;
    return text.mid(b, e - b);
}

double decimalNumber(const QString& text)
{
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the user's settings; text that is no
    // number gives 0.
    const double v = QLocale::c().toDouble(text, &ok);
    return ok ? v : 0;
}

QString inputPart(int code)
{
    switch (code) {
    // Empty text makes joined leave the part out, whereas an unlisted code still shows as unknown.
    case 0:
        return QString();
    case 1:
        return tr("UN");
    case 2:
        return tr("DT");
    case 3:
        return tr("DTH");
    case 4:
        return tr("DAF");
    default:
        return tr("(Unknown)");
    }
}

QString outputPart(int code)
{
    switch (code) {
    // Codes 0 and 1 both add nothing to the description.
    case 0:
    case 1:
        return QString();
    case 2:
        return tr("Ia 0-20mA");
    case 3:
        return tr("Ip 4-20mA");
    case 4:
        return tr("U 0-10V");
    default:
        return tr("(Unknown)");
    }
}

QString joined(const QString& a, const QString& b)
{
    // Empty parts are dropped first, so "UN" with an empty second part gives "UN" and no stray
    // plus sign.
    QStringList parts;
    for (const QString& p : {a, b})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral(" + "));
}
} // namespace

QString SoftVerText(uint8_t major, uint8_t minor2, uint16_t build)
{
    // Major 0x12, minor 0x05 and build 7 give "12.05 (b.7)". The minor is padded to two digits, as
    // 5 would otherwise read as 12.5; the build is a plain decimal number.
    return QStringLiteral("%1.%2 (b.%3)")
        .arg(QString::number(major, 16).toUpper(), QString::number(minor2, 16).toUpper().rightJustified(2, QLatin1Char('0')))
        .arg(build);
}

double SoftVerNumber(const QString& softVer)
{
    QString t = softVer;
    const qsizetype b = t.indexOf(QStringLiteral(" (b."));
    // Removes the four characters of " (b.", which moves the build digits up behind the minor
    // version: "1.05 (b.12)" becomes 1.0512.
    if (b >= 0)
        t.remove(b, 4);
    const qsizetype close = t.indexOf(QLatin1Char(')'));
    if (close >= 0)
        t.remove(close, 1);
    return decimalNumber(t);
}

QString SerialNumberText(uint16_t hi, uint16_t lo)
{
    // Each half is padded to four digits: 0x0012 and 0x3456 give "0012P3456".
    return QString::number(hi, 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char('P')
           + QString::number(lo, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString InputsDescription(uint8_t inputType, uint8_t inputTypeExt)
{
    switch (inputType) {
    case 0: return tr("[NONE]");
    case 1: return QStringLiteral("Current [16-bit]");
    case 2: case 5: case 6: case 11: return QStringLiteral("PT-100 [16-bit]");
    case 3: case 9: return tr("Voltage");
    case 4: return tr("Bridge [24-bit]");
    case 7: case 12: return tr("Current-voltage");
    case 8: return tr("Current");
    case 10: return tr("Pulse (4-inputs)");
    case 13: case 32: return tr("Thermocouple");
    case 14: return tr("RTD [16-bit] (2/3 wires)");
    case 15: return tr("BCD encoding");
    case 16: return QStringLiteral("RS-485 Master/Slave");
    case 31: return QStringLiteral("RS-485 Master/Slave, BCD");
    case 33: return tr("Rapid pulse");
    case 34: return tr("Economical pulse");
    case 35: return tr("Current 4-20mA [16-bit]");
    case 36: return tr("DCF77, Temperature (DS18X20)");
    case 37: return tr("I, U, RTD (2/3/4 wires), TC, mV");
    case 38: return tr("RTD [16-bit] (2/3/4 wires), TC/mV");
    case 39: return tr("DCF77, Temperature (SHT11)");
    case 40: return tr("I, U, RTD (2/3 wires), TC, mV");
    // The one type that uses inputTypeExt, with one part in each half of the byte: 0x12 gives "UN
    // + DT", 0x10 just "UN".
    case 41: return joined(inputPart(inputTypeExt >> 4), inputPart(inputTypeExt & 0x0F));
    case 48: return tr("Current 4-20mA + 5 Digital Inputs");
    case 127: return tr("Accelerometric");
    case 129: return tr("Current [12-bit]");
    // An unlisted type gives empty text, unlike type 0, which says that there are no inputs.
    default: return QString();
    }
}

QString OutputsDescription(uint8_t outputType, uint8_t outputTypeExt)
{
    switch (outputType) {
    case 0: return tr("[NONE]");
    case 1: return tr("Current active 0-20mA");
    case 2: return tr("Current passive 4-20mA");
    case 3: return tr("Current passive 4-20mA (isol.)");
    case 4: return tr("Voltage active 0-10V");
    case 5: {
        // Tested before the halves are compared, since 0 has equal halves and would give a bare
        // "2x".
        if (outputTypeExt == 0)
            return tr("[NONE]");
        const int hi = outputTypeExt >> 4, lo = outputTypeExt & 0x0F;
        // Two equal outputs are written once with a count: 0x22 gives "2xIa 0-20mA", while 0x23
        // gives "Ia 0-20mA + Ip 4-20mA".
        if (hi == lo)
            return QStringLiteral("2x") + outputPart(hi);
        return joined(outputPart(hi), outputPart(lo));
    }
    default: return QString();
    }
}

QString TReportSlave::SoftVer() const
{
    return SoftVerText(FReportR.SoftVerMajorBCD, FReportR.SoftVerMinorBCD2, FReportR.SoftVerBuild);
}

QString TReportSlave::ManufacturerName() const
{
    // sizeof gives the length only while the field is an array; with a pointer it would give the
    // pointer's size.
    return fixedText(FReportR.ManufacturerName, sizeof FReportR.ManufacturerName);
}

QString TReportSlave::DeviceName() const
{
    return fixedText(FReportR.DeviceName, sizeof FReportR.DeviceName);
}

QString TReportSlave::BootloaderStr() const
{
    return fixedText(FReportR.BootloadStr, sizeof FReportR.BootloadStr);
}

QString TReportSlave::BootloaderVer() const
{
    return QString::number(FReportR.BootVerMajorBCD, 16).toUpper() + QLatin1Char('.')
           + QString::number(FReportR.BootVerMinorBCD2, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

double TReportSlave::BootloaderVerNum() const
{
    // Goes through the text: 0x01 and 0x10 give "1.10", hence 1.1.
    return decimalNumber(BootloaderVer());
}

QString THiRegsDevInfo::SoftVer() const
{
    // All three must be zero: 0.00 with build 1 still counts as a version.
    if (FDevInfoR.SoftVerMajor_BCD == 0 && FDevInfoR.SoftVerMinor_BCD2 == 0 && FDevInfoR.SoftVerBuild == 0)
        return QString();
    return SoftVerText(FDevInfoR.SoftVerMajor_BCD, FDevInfoR.SoftVerMinor_BCD2, FDevInfoR.SoftVerBuild);
}

double THiRegsDevInfo::SoftVerNum() const
{
    const QString v = SoftVer();
    // -1 stands apart from every version read; a text that is no decimal number, such as one with
    // the digit A, gives 0.
    return v.isEmpty() ? -1 : SoftVerNumber(v);
}

QString THiRegsDevInfo::SerialNumber() const
{
    // One half other than zero is enough: 0 and 5 give "0000P0005".
    if (FDevInfoR.SerialHi_BCD == 0 && FDevInfoR.SerialLo_BCD == 0)
        return QString();
    return SerialNumberText(FDevInfoR.SerialHi_BCD, FDevInfoR.SerialLo_BCD);
}
