/*
 * Turns the raw words of a read or write into "name = value unit" texts. It walks the device's
 * registers, keeps those of the span's object kind that fit wholly inside the received words, and
 * cuts each one's words out by its distance from Span.Start. The register itself then formats
 * them, and one it cannot format is left out without ending the walk.
 */
#include "core/capture/registernames.h"
#include "core/model/device.h"
#include "core/workers/rawask.h"

QString NamedValues(TDevice& Device, const TRegisterSpan& Span, const QVector<quint16>& Values)
{
    QStringList named;
    // A read answer of bits pads its last byte: those are not the device's.
    const int end = Span.Start + qMin(int(Values.size()), int(Span.Count));
    TRegisters& regs = Device.Regs();
    for (int i = 0; i < regs.Count(); ++i) {
        TRegister& r = regs.Items(i);
        // Coil 0, discrete input 0 and the two registers 0 are four different objects.
        if (r.Bit != Span.Bits() || r.Input != Span.Input())
            continue;
        if (r.Mask != 0 || r.RegCount == 0 || r.RegCount > 4 || r.RegNo < Span.Start ||
            r.RegNo + r.RegCount > end)
            continue;
        const TRegFormat format = r.GetRegFormat();
        if (format == rfStream)
            continue;
        // With Span.Start 100, register 102 begins at word 2; the range test above keeps this
        // index and its end inside Values.
        const int at = r.RegNo - Span.Start;
        const TBuffer words(Values.begin() + at, Values.begin() + at + r.RegCount);
        const TRawValue raw = RegisterValue(r, words);
        QString text, error, unit;
        if (raw.IsEmpty() || !r.TryRawToStr(raw, false, &text, &error))
            continue;
        if (r.TryGetValueUnit(&unit, &error) && !unit.isEmpty())
            text += QLatin1Char(' ') + unit;
        named << QStringLiteral("%1 = %2").arg(r.Name, text);
    }
    return named.join(QLatin1String("; "));
}
