/*
 * Writes a device's register values as a text of comment and value lines, and reads such a text
 * back into the registers. Build puts markers for the device type into the comments; Apply checks
 * these first, then parses all lines, and only then sets current values. Apply and Named share the
 * parsing and the register lookup, so they agree on the registers a line reaches. Save and Read
 * move the text to and from a file.
 */
#include "core/model/template.h"
#include "core/base/integertext.h"
#include "core/base/savefile.h"
#include "core/model/convert.h"
#include "core/model/device.h"
#include "core/platform/versioninfo.h"

#include <algorithm>
#include <vector>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QStringDecoder>
#include <QStringEncoder>
#include <limits>

namespace {
// Pads to four digits but cuts nothing: 1Ah gives 001A, and a wide mask keeps all its digits.
QString hex4(quint64 value)
{
    return QString::number(value, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A text on one comment line: a line break inside a name would start a line that the loader
// may read as a value line.
QString oneLine(QString text)
{
    for (QChar& c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
            c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    return text;
}

// A value line's number. Unsigned 64-bit values above the signed range are saved in decimal and
// load as the unsigned values they were; everything else is a signed 64-bit value.
TRawValue valueOf(const QString& text)
{
    // 18446744073709551615 parses as unsigned and lies above the signed range, so it stays
    // Unsigned64. "-5" fails this parse and takes the signed path below.
    bool ok = false;
    const quint64 big = text.toULongLong(&ok, 10);
    if (ok && big > quint64(std::numeric_limits<qint64>::max()))
        return TRawValue::Make(TRawKind::Unsigned64, big);
    // The value part of a line may be empty, which counts as 0.
    return TRawValue::Make(TRawKind::Signed64,
                           quint64(text.isEmpty() ? 0 : TTemplate::Number(text)));
}

// Puts the registers back in display order however the save ends.
struct IdOrder
{
    explicit IdOrder(TRegisters& regs) : FRegs(regs) { FRegs.SortByIDAsc(); }
    // The sort is by priority and address, whatever order the list had before. Registers equal in
    // both end up in ID order, because the stable sort follows the one by ID.
    ~IdOrder() { FRegs.SortByUpdPriorityDesc(); }
    TRegisters& FRegs;
};
} // namespace

QString TTemplate::DefaultFileName(const TDevice& device, bool addDate, const QDateTime& now)
{
    // The stamp goes down to seconds, so names made for a device within the same second are equal.
    if (addDate)
        return QStringLiteral("%1_%2.%3").arg(device.Name(), now.toString(QStringLiteral("yyMMdd_hhmmss")), DefaultExtension());
    return QStringLiteral("%1.%2").arg(device.Name(), DefaultExtension());
}

QString TTemplate::Build(TDevice& device, const QDateTime& now, TValues values)
{
    QStringList lines{
        QStringLiteral("// %1 v%2").arg(ProductName(), FileVersionText()),
        QStringLiteral("// Date: %1").arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
        QStringLiteral("// #Device_0x%1# - %2").arg(hex4(device.FMBID), oneLine(device.FDesc)),
    };
    // The user's own types share MBID 0: the type's name tells them apart.
    if (device.IsUserType())
        lines << QStringLiteral("// #UserType_%1#").arg(QString::fromLatin1(QUrl::toPercentEncoding(device.FUserType)));
    TRegisters& regs = device.Regs();
    // Sorting moves only the owning pointers: pointers to registers stay valid, but an index taken
    // before this line may mean another register until the function returns.
    IdOrder order(regs);
    for (int i = 0; i < regs.Count(); ++i) {
        TRegister& r = regs.Items(i);
        // The emptiness test below applies to the value chosen here, so a register can be left out
        // for one choice and saved for the other.
        const TRawValue& value = values == tvDevice ? r.DeviceRawValue() : r.CurrentRawValue();
        // Input registers are measurements, not settings, and share their addresses with the
        // holding registers.
        // Coils are settings when they can be written; a read-only coil is a state.
        if (!r.Exists || r.Input || (r.Bit && r.IsReadOnly()) ||
            (r.IsHidden() && r.IsExcludeWhenHidden()) || value.IsEmpty())
            continue;
        lines << QString();
        lines << QStringLiteral("// %1%2:")
                     .arg(oneLine(r.Name), r.IsReadOnly()
                                               ? QStringLiteral(" (%1)").arg(tr("READ ONLY"))
                                               : QString());
        // Coils share the holding registers' addresses: "CO" sets them apart, and a program
        // that knows no coils passes such a line by.
        lines << (r.Bit ? QStringLiteral("CO ") : QString()) +
                     QStringLiteral("0x%1%2, %3")
                         .arg(hex4(r.RegNo), r.Mask != 0 ? QStringLiteral(":0x") + hex4(r.Mask) : QString(),
                          value.ToString());
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString TTemplate::Save(const QString& path, const QString& text)
{
    QStringEncoder encode(QStringConverter::System);
    return SaveWholeFile(path, encode(text));
}

QString TTemplate::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(tr("Cannot open file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
    // Must stay the same encoding as in Save, or names beyond plain ASCII come back changed.
    QStringDecoder decode(QStringConverter::System);
    return decode(file.readAll());
}

qint64 TTemplate::Number(const QString& text)
{
    if (text.contains(QStringLiteral("0x"))) {
        QString t = text;
        // Int64FromText is given hexadecimal with a "$" prefix: 0x1A becomes $1A. The error text
        // shows this form too.
        t.replace(QStringLiteral("0x"), QStringLiteral("$"), Qt::CaseInsensitive);
        const auto v = Int64FromText(t);
        if (!v)
            throw EConvertError(tr("'%1' is not a valid integer value").arg(t));
        return *v;
    }
    // The look-behind keeps a "0b" inside a longer run of digits, as in 10b1, from counting as a
    // binary prefix.
    static const QRegularExpression binary(QStringLiteral("(?<![\\dxabcdef])0b[01]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (binary.match(text).hasMatch()) {
        QString bits = text;
        bits.remove(QStringLiteral("0b"), Qt::CaseInsensitive);
        // Leading zeros go first, so the positions below count from the highest set bit.
        while (bits.startsWith(QLatin1Char('0')))
            bits.remove(0, 1);
        quint64 value = 0;
        for (qsizetype i = 0; i < bits.size(); ++i) {
            // For 0b0101 the bits left are "101": the first has position 2 and adds 4, the last
            // has position 0 and adds 1, giving 5. Positions from 64 up are skipped, since a shift
            // that wide is undefined.
            const qsizetype position = bits.size() - 1 - i;
            if (bits[i] == QLatin1Char('1') && position < 64)
                value |= 1ULL << position;
        }
        // With bit 63 set the result is negative; callers that need a mask cast it back to
        // quint64.
        return qint64(value);
    }
    // Text that is no number gives 0 here, while the hexadecimal branch throws.
    return Int64FromText(text).value_or(0);
}

std::optional<qint64> TTemplate::DeviceMBID(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("#Device_((\\d)+|(0b[01]+)|(0x[\\dA-Fa-f]+))#"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = marker.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Group 1 is the whole number with its prefix, so "#Device_0x0010#" gives 16. A hexadecimal
    // number that cannot be converted throws.
    return Number(m.captured(1));
}

QString TTemplate::DeviceDescription(const QString& text)
{
    // Relies on the " - " that Build writes after the marker, and stops at the line's end.
    static const QRegularExpression marker(QStringLiteral("#Device_[^#\\s]+# - ([^\r\n]*)"));
    const QRegularExpressionMatch m = marker.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString TTemplate::UserType(const QString& text)
{
    // Build percent-encodes the name, so a space or # in it cannot end the match early: "Pump #2"
    // is stored as Pump%20%232.
    static const QRegularExpression marker(QStringLiteral("#UserType_([^#\\s]+)#"));
    const QRegularExpressionMatch m = marker.match(text);
    return m.hasMatch() ? QUrl::fromPercentEncoding(m.captured(1).toLatin1()) : QString();
}

namespace {
struct TValueLine
{
    int Address;
    // 0 when the line gives no mask.
    quint64 Mask;
    TRawValue Value;
    bool Coil = false;
};

// The registers a line of the template sets: holding registers, or coils for a coil's line.
std::vector<TRegister*> registersOf(TDevice& device, const TValueLine& line)
{
    // A line without a mask reaches the registers at its address whatever their masks, as mask 0
    // matches any.
    std::vector<TRegister*> regs = device.Regs().FindRegistersByRegNo(line.Address, line.Mask);
    std::erase_if(regs, [&](const TRegister* r) { return r->Input || r->Bit != line.Coil; });
    return regs;
}

// Every line is read before any value is set, so a bad line leaves the device as it was.
std::vector<TValueLine> valueLines(const QString& text)
{
    // "0x001A:0x00F0, 5" gives address 1Ah, mask F0h and the value text "5". Comment lines and
    // coil lines do not match, as the first character after any spaces must be a digit.
    static const QRegularExpression valueLine(
        QStringLiteral("^[ ]*(\\d[^//][\\dxabcdef]+)(?:(?:[: ])+([\\dxabcdef]+))?[, ]+([\\dxabcdef-]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    std::vector<TValueLine> lines;
    for (auto it = valueLine.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch line = it.next();
        // Only the low 16 bits are kept, the width of a Modbus address.
        const int address = int(quint16(TTemplate::Number(line.captured(1))));
        const quint64 mask = line.capturedLength(2) > 0 ? quint64(TTemplate::Number(line.captured(2))) : 0;
        lines.push_back({address, mask, valueOf(line.captured(3))});
    }
    // "CO 0x0005, 1" sets the coil at address 5. The closing word boundary keeps a value such as
    // 10 from being read as 1.
    static const QRegularExpression coilLine(QStringLiteral("^[ ]*CO[ ]+(0x[\\da-f]+)[, ]+([01])\\b"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::MultilineOption);
    for (auto it = coilLine.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch line = it.next();
        lines.push_back({int(quint16(TTemplate::Number(line.captured(1)))), 0,
                         valueOf(line.captured(2)), true});
    }
    return lines;
}
} // namespace

TTemplate::TLoadResult TTemplate::Apply(TDevice& device, const QString& text)
{
    // A text without a device marker passes this check. A number that does not fit into 32 signed
    // bits is refused whatever the device.
    if (const auto mbid = DeviceMBID(text))
        if (*mbid != qint64(qint32(*mbid)) || *mbid != device.FMBID)
            return lrWrongDevice;
    // A missing marker reads as an empty name, so a device of a user's own type refuses a text
    // that does not name that type.
    if (UserType(text) != device.FUserType)
        return lrWrongDevice;
    const std::vector<TValueLine> lines = valueLines(text);
    if (lines.empty())
        return lrNoValues;
    // If two lines name the same register, the later one wins.
    for (const TValueLine& line : lines)
        for (TRegister* r : registersOf(device, line))
            r->SetCurrentRawValue(line.Value);
    // Means that the text held value lines, even if none of them matched a register of this
    // device.
    return lrLoaded;
}

std::vector<TRegister*> TTemplate::Named(TDevice& device, const QString& text)
{
    std::vector<TRegister*> named;
    // The markers are not compared here, so registers are listed even for a text that Apply
    // refuses as another device's.
    for (const TValueLine& line : valueLines(text))
        for (TRegister* r : registersOf(device, line))
            if (std::find(named.begin(), named.end(), r) == named.end())
                named.push_back(r);
    return named;
}
