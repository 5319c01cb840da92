/*
 * Builds a report of the devices on the given lines from what the program already holds, without
 * asking the devices anything. Html and Csv walk lines, devices and registers in the same order
 * and share the helpers that choose registers and format them, so both show the same settings. A
 * device that was not read still appears with its identity. Both return text, which Save then
 * writes to a file.
 */
#include "core/workspace/commissioningreport.h"
#include "core/base/savefile.h"
#include "core/modbus/comports.h"
#include "core/base/delimited.h"
#include "core/model/device.h"
#include "core/platform/versioninfo.h"

namespace {
// The number is padded to four hex digits, and a mask follows after a colon when there is one:
// register 26 gives "001Ah", and with the mask 240 "001Ah:F0h".
QString hexRegister(const TRegister& r)
{
    QString text = QStringLiteral("%1h").arg(QString::number(r.RegNo, 16).toUpper().rightJustified(4, u'0'));
    if (r.Mask)
        text += QStringLiteral(":%1h").arg(QString::number(r.Mask, 16).toUpper());
    return text;
}

// Both reports leave out registers the device does not have and those marked hidden.
bool reported(const TRegister& r)
{
    return r.Exists && !r.IsHidden();
}

// The register's value as last read, in display form; empty when it was not read.
QString valueOf(TRegister& r)
{
    return r.DeviceRawValue().IsEmpty() ? QString() : r.RawToStr(r.DeviceRawValue(), true);
}
} // namespace

// The time is passed in by the caller and printed as given, in the form 2024-01-31 09:05.
QString TCommissioningReport::Html(const std::vector<TComPortItem*>& lines, const QDateTime& now)
{
    // Names, tags and values can hold characters such as < or &, which would break the page; each
    // text filled into the markup goes through this.
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    // The style asks the printer not to split a section, which keeps a device on one page where it
    // fits.
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                       "<style>body{font-family:sans-serif}table{border-collapse:collapse}"
                       "td,th{border:1px solid #888;padding:2px 6px;text-align:left}"
                       "section{page-break-inside:avoid;margin-bottom:1.5em}</style></head><body>\n")
                       .arg(esc(tr("Commissioning report")));
    html += QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n")
                .arg(esc(tr("Commissioning report")),
                     esc(tr("%1 v%2, %3")
                             .arg(ProductName(), FileVersionText(),
                                  now.toString(QStringLiteral("yyyy-MM-dd hh:mm")))));
    for (TComPortItem* line : lines)
        for (int i = 0; i < line->Devices().Count(); ++i) {
            TDevice& d = line->Devices().Items(i);
            const QString place = tr("%1 at address %2").arg(d.Name()).arg(d.FAddress);
            const QString marks = d.Marks();
            // The three texts are filled in by one call of arg, so a "%2" inside a line's name is
            // not taken for a place to fill.
            html += QStringLiteral("<section><h2>%1 &ndash; %2</h2>\n<p>%3</p>\n")
                        .arg(esc(line->Name()),
                             esc(marks.isEmpty() ? place : QStringLiteral("%1 (%2)").arg(place, marks)),
                             esc(tr("Serial number: %1; firmware: %2")
                                     .arg(d.SerialNumber().isEmpty() ? tr("unknown") : d.SerialNumber(),
                                          d.SoftVer().isEmpty() ? tr("unknown") : d.SoftVer())));
            // The section is closed here because continue skips the closing tags after the table.
            if (!d.FWasRead) {
                html += QStringLiteral("<p>%1</p></section>\n").arg(esc(tr("Its settings were not read.")));
                continue;
            }
            html += QStringLiteral("<table><tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th></tr>\n")
                        .arg(esc(tr("Register")), esc(tr("Name")), esc(tr("Value")), esc(tr("Unit")));
            for (int r = 0; r < d.Regs().Count(); ++r) {
                TRegister& reg = d.Regs().Items(r);
                if (reported(reg))
                    html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                                .arg(esc(hexRegister(reg)), esc(reg.Name), esc(valueOf(reg)),
                                     esc(reg.GetValueUnit()));
            }
            html += QStringLiteral("</table></section>\n");
        }
    return html + QStringLiteral("</body></html>\n");
}

// Each row repeats the identity of its device, so rows can be sorted or filtered in a spreadsheet
// and still tell where they belong. A device that was read but has no register to report gets no
// row.
QString TCommissioningReport::Csv(const std::vector<TComPortItem*>& lines)
{
    const auto row = [](const QStringList& items) {
        return CsvRecord(items) + QStringLiteral("\r\n");
    };
    // The order has to match the rows below: seven columns of identity, then four of the register.
    QString csv = row({tr("Line"), tr("Address"), tr("Type"), tr("Device name"), tr("Tag number"),
                       tr("Serial number"), tr("Firmware"), tr("Register"), tr("Name"), tr("Value"),
                       tr("Unit")});
    for (TComPortItem* line : lines)
        for (int i = 0; i < line->Devices().Count(); ++i) {
            TDevice& d = line->Devices().Items(i);
            const QStringList identity{line->Name(), QString::number(d.FAddress), d.Name(),
                                       d.UserName(), d.TagNumber(), d.SerialNumber(), d.SoftVer()};
            if (!d.FWasRead) {
                // Four empty cells after the seven of the identity keep the row at the eleven
                // columns of the header.
                csv += row(identity + QStringList{QString(), QString(), QString(), QString()});
                continue;
            }
            for (int r = 0; r < d.Regs().Count(); ++r) {
                TRegister& reg = d.Regs().Items(r);
                if (reported(reg))
                    csv += row(identity + QStringList{hexRegister(reg), reg.Name, valueOf(reg),
                                                      reg.GetValueUnit()});
            }
        }
    return csv;
}

// UTF-8 is also what the page made by Html declares as its charset, so the two have to change
// together.
QString TCommissioningReport::Save(const QString& path, const QString& text)
{
    return SaveWholeFile(path, text.toUtf8());
}
