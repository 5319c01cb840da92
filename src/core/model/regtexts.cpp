/*
 * Composes the texts that show a register's address, mask bits and limits. RegisterAddressText
 * appends the bit text to the address, while RangeText asks the register for its limits and
 * chooses the labels by its format.
 */
#include "core/model/regtexts.h"
#include "core/model/registers.h"

#include <QCoreApplication>
#include <QStringList>

QString MaskBitText(quint64 mask)
{
    if (mask == 0)
        return {};
    QStringList runs;
    int count = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (!((mask >> bit) & 1u))
            continue;
        // Follows the run down to its lowest set bit. Mask F0h starts at bit 7 and stops at 4,
        // giving "7…4" and a count of 4.
        int low = bit;
        while (low > 0 && ((mask >> (low - 1)) & 1u))
            --low;
        runs << (low == bit ? QString::number(bit) : QStringLiteral("%1…%2").arg(bit).arg(low));
        count += bit - low + 1;
        // The loop goes on below the run, so no bit is listed twice.
        bit = low;
    }
    return (count == 1 ? QStringLiteral(" bit %1") : QStringLiteral(" bits %1")).arg(runs.join(QLatin1Char(',')));
}

QString RegisterAddressText(const TRegisterType& reg)
{
    // Input registers, coils and discrete inputs are other address spaces: "[IR 04h]".
    const QString space = reg.Bit ? (reg.Input ? QStringLiteral("DI ") : QStringLiteral("CO "))
                                  : (reg.Input ? QStringLiteral("IR ") : QString());
    return QStringLiteral("[%1%2h]%3%4")
        .arg(space,
             QString::number(reg.RegNo, 16).toUpper().rightJustified(2, QLatin1Char('0')),
             reg.RegCount > 1 ? QStringLiteral(":%1").arg(reg.RegCount) : QString(), MaskBitText(reg.Mask));
}

QString RangeText(TRegister& reg)
{
    QString minText, maxText, error;
    // The error text is dropped: the caller only sees an empty range.
    if (!reg.TryLimitTexts(&minText, &maxText, &error))
        return {};
    const TRegFormat format = reg.GetRegFormat();
    // A list format without a value list gets the Min. and Max. labels.
    const bool list = (format == rfList || format == rfCheckList) && reg.ValueList;
    // The macro only marks the text for translation; translate looks it up below.
    const char* first = list ? QT_TRANSLATE_NOOP("TRegister", "First value") : QT_TRANSLATE_NOOP("TRegister", "Min. value");
    const char* last = list ? QT_TRANSLATE_NOOP("TRegister", "Last value") : QT_TRANSLATE_NOOP("TRegister", "Max. value");
    return QStringLiteral("%1: %2\n%3: %4")
        .arg(QCoreApplication::translate("TRegister", first), minText, QCoreApplication::translate("TRegister", last),
             maxText);
}
