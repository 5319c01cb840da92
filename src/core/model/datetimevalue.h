#pragma once
// Dates and times kept in a register as the decimal numbers yyyymmdd, hhmmss and
// yyyymmddhhmmss (the catalogue's editor kinds evtDate, evtTime and evtDateTime).
#include <QDateTime>
#include <QString>
#include <optional>

struct TDateForm
{
    const char* Display; // as the editor shows it: "yyyy-MM-dd"
    const char* Digits;  // as the register holds it: "yyyyMMdd"
};

// The form of a date or time editor kind; none for the other kinds.
const TDateForm* DateFormOf(int editor);

// The date or time a text gives, in the register's digits (leading zeros may be left out) or as
// the editor shows it; none for an impossible one (a 30th of February, 13th month, 25 o'clock).
std::optional<QDateTime> DateTimeFromText(const QString& text, const TDateForm& form);
