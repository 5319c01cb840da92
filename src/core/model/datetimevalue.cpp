/*
 * Gives date and time editor kinds their text forms and reads text back, trying the register's
 * digits before the display form.
 */
#include "core/model/datetimevalue.h"
#include "core/base/deviceconventions.h"

namespace {
const TDateForm dateForm{"yyyy-MM-dd", "yyyyMMdd"};
const TDateForm timeForm{"hh:mm:ss", "hhmmss"};
const TDateForm dateTimeForm{"yyyy-MM-dd hh:mm:ss", "yyyyMMddhhmmss"};
} // namespace

const TDateForm* DateFormOf(int editor)
{
    switch (editor) {
    case evtDate:
        return &dateForm;
    case evtTime:
        return &timeForm;
    case evtDateTime:
        return &dateTimeForm;
    default:
        return nullptr;
    }
}

std::optional<QDateTime> DateTimeFromText(const QString& text, const TDateForm& form)
{
    const QString trimmed = text.trimmed();
    const QString digits = QLatin1String(form.Digits);
    for (const QString& f : {digits, QString(QLatin1String(form.Display))}) {
        // Restores the leading zeros a number loses: 93005 becomes 093005, that is 09:30:05.
        const QString padded = f == digits ? trimmed.rightJustified(int(digits.size()), QLatin1Char('0')) : trimmed;
        if (padded.size() != f.size())
            continue;
        QDateTime value = QDateTime::fromString(padded, f);
        // The form is compared by address, so a copy of what DateFormOf returned would miss this
        // fallback.
        if (!value.isValid() && &form == &timeForm)
            value = QDateTime(QDate(2000, 1, 1), QTime::fromString(padded, f));
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}
