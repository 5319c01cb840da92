#include "core/workspace/rawregisters.h"
#include "core/modbus/statustexts.h"
#include "core/catalogue/registermapcsv.h"
#include "core/base/delimited.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {
// The context of the texts, for the translation tools.
struct TRawRegisterTexts
{
    Q_DECLARE_TR_FUNCTIONS(TRawRegisterTexts)
};

QString hex16(quint16 v)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

void put32(QStringList& texts, int u, int s, int f, quint32 value)
{
    texts[u] = QString::number(value);
    texts[s] = QString::number(qint32(value));
    texts[f] = RawFloatText(std::bit_cast<float>(value));
}
} // namespace

QString RawColumnTitle(int column)
{
    switch (column) {
    case rcAddress:
        return TRawRegisterTexts::tr("Address");
    case rcAddressHex:
        return TRawRegisterTexts::tr("Address (hex)");
    case rcUnsigned:
        return TRawRegisterTexts::tr("u16");
    case rcSigned:
        return TRawRegisterTexts::tr("s16");
    case rcHex:
        return TRawRegisterTexts::tr("Hex");
    case rcU32:
        return TRawRegisterTexts::tr("u32 (hi-lo)");
    case rcS32:
        return TRawRegisterTexts::tr("s32 (hi-lo)");
    case rcF32:
        return TRawRegisterTexts::tr("f32 (hi-lo)");
    case rcU32Ws:
        return TRawRegisterTexts::tr("u32 (lo-hi)");
    case rcS32Ws:
        return TRawRegisterTexts::tr("s32 (lo-hi)");
    case rcF32Ws:
        return TRawRegisterTexts::tr("f32 (lo-hi)");
    case rcNote:
        return TRawRegisterTexts::tr("Note");
    default:
        return {};
    }
}

QString RawColumnKey(int column)
{
    static const char* const keys[RawColumnCount] = {"address", "addressHex", "u16",   "s16",
                                                     "hex",     "u32",        "s32",   "f32",
                                                     "u32ws",   "s32ws",      "f32ws", "note"};
    return column >= 0 && column < RawColumnCount ? QString::fromLatin1(keys[column]) : QString();
}

QString RawFloatText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

QStringList RawWordTexts(quint16 address, std::optional<quint16> word, std::optional<quint16> next)
{
    QStringList texts(RawColumnCount);
    texts[rcAddress] = QString::number(address);
    texts[rcAddressHex] = hex16(address);
    if (!word)
        return texts;
    texts[rcUnsigned] = QString::number(*word);
    texts[rcSigned] = QString::number(qint16(*word));
    texts[rcHex] = hex16(*word);
    if (next) {
        put32(texts, rcU32, rcS32, rcF32, quint32(*word) << 16 | *next);
        put32(texts, rcU32Ws, rcS32Ws, rcF32Ws, quint32(*next) << 16 | *word);
    }
    return texts;
}

QStringList RawRowTexts(const TRawRegister& reg, const TRawRegister* next)
{
    const bool follows = next && next->HasValue() && next->Address == quint16(reg.Address + 1);
    QStringList texts =
        RawWordTexts(reg.Address, reg.HasValue() ? std::optional<quint16>(reg.Value) : std::nullopt,
                     follows ? std::optional<quint16>(next->Value) : std::nullopt);
    switch (reg.State) {
    case TRawRegister::rrValue:
        break;
    case TRawRegister::rrUnread:
        texts[rcNote] = TRawRegisterTexts::tr("not read");
        break;
    case TRawRegister::rrMissing:
        for (int c = rcUnsigned; c <= rcHex; ++c)
            texts[c] = QStringLiteral("—");
        texts[rcNote] = TRawRegisterTexts::tr("no register (%1)")
                            .arg(MBExceptionCodeToText(reg.Exception));
        break;
    case TRawRegister::rrFailed:
        texts[rcNote] = reg.Status == mbsException
                            ? MBExceptionCodeToText(reg.Exception)
                            : MBStatusToText(reg.Status, false);
        break;
    }
    return texts;
}

std::optional<quint16> RawValueFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // toUInt would take a sign or blanks after the prefix.
        if (digits.isEmpty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](QChar c) { return std::isxdigit(c.toLatin1()) != 0; }))
            return std::nullopt;
        const uint v = digits.toUInt(&ok, 16);
        return ok ? std::optional<quint16>(quint16(v)) : std::nullopt;
    }
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return std::nullopt;
    const int v = t.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 65535)
        return std::nullopt;
    return quint16(v);
}

QByteArray RawRegisterMapCsv(const std::vector<TRawRegister>& regs, bool input, bool bit)
{
    TRegisterMap map;
    const TMapFormat format = bit ? TMapFormat::Bit : TMapFormat::U16;
    const auto [low, high] = MapFormatRange(format);
    for (const TRawRegister& r : regs)
        if (r.HasValue()) {
            TRegisterMapRow row;
            row.Address = r.Address;
            row.Input = input;
            row.Bit = bit;
            row.Format = format;
            if (bit)
                row.Values = {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}};
            row.Name = bit ? (input ? TRawRegisterTexts::tr("Discrete input %1") : TRawRegisterTexts::tr("Coil %1")).arg(r.Address)
                           : TRawRegisterTexts::tr("Register %1").arg(r.Address);
            row.ReadOnly = input;
            row.Min = low;
            row.Max = high;
            map.Rows.push_back(row);
        }
    return WriteRegisterMap(map);
}
