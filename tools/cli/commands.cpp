/*
 * Lists the ports and the persisted settings from a TAppSettings that is already loaded. Both
 * handlers have two forms: with --json they build Qt JSON values for printJson, otherwise they
 * collect rows of text for printTable. They write to standard output and return 0 whatever they
 * find, an empty port list included. JSON keys and status words are fixed text, while the table's
 * headings are translated, so a script should read the JSON form.
 */
#include "commands.h"
#include "core/app/appsettings.h"
#include "core/base/settingtext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
QString statusName(TComStatus status)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when TComStatus grows; a value outside the cases gives an empty string.
    switch (status) {
    case csUnknown:
        return QStringLiteral("unknown");
    case csNotExists:
        return QStringLiteral("missing");
    case csExists:
        return QStringLiteral("free");
    case csExistsUsed:
        return QStringLiteral("used");
    }
    return QString();
}

void printJson(const QJsonValue& value)
{
    // A document's root is an array or an object, each with its own constructor. Any other kind of
    // value would print as an empty object.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    QTextStream(stdout) << doc.toJson(QJsonDocument::Indented);
}

// Prints rows as left-aligned columns.
void printTable(const QList<QStringList>& rows)
{
    // Widths are gathered over all rows before the first is printed. The list grows as longer rows
    // turn up, so rows may differ in length.
    QList<int> widths;
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], int(row[c].size()));
        }
    QTextStream out(stdout);
    for (const QStringList& row : rows) {
        QString line;
        // Each cell but the row's last is padded to its column's width plus two: with "Port" and
        // "COM12" the width is 5 and a cell takes 7 characters. The last cell gets no padding.
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        out << line << '\n';
    }
}
} // namespace

int CmdPorts(TAppSettings& settings, const CliArgs& args)
{
    const TComPorts& ports = settings.COMPorts();
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        for (int i = 0; i < ports.Count(); ++i) {
            const TComPortItem& p = ports.Items(i);
            QJsonObject line{{QStringLiteral("name"), p.Name()},
                             {QStringLiteral("kind"), p.IsNetwork() ? QStringLiteral("network")
                                                                    : QStringLiteral("serial")},
                             {QStringLiteral("path"), p.GetFullName()},
                             {QStringLiteral("status"), statusName(p.COStatus())},
                             {QStringLiteral("timeout"), p.Timeout},
                             {QStringLiteral("repeats"), p.RepeatCount},
                             {QStringLiteral("active"), p.Active}};
            // Which keys follow depends on the kind, so a reader of the JSON has to look at "kind"
            // before asking for "baudrate" or "connectTimeout".
            if (p.IsNetwork()) {
                line.insert(QStringLiteral("connectTimeout"), p.ConnectTimeout);
            } else {
                line.insert(QStringLiteral("baudrate"), qint64(p.Baudrate()));
                line.insert(QStringLiteral("format"), ComDataFormatName(p.DataFormat));
            }
            list.append(line);
        }
        printJson(list);
        return 0;
    }
    // Only the table form says this in words; with --json an empty list prints as an empty array.
    if (ports.Count() == 0) {
        QTextStream(stdout) << QCoreApplication::translate("cli", "No COM ports or network lines found.") << '\n';
        return 0;
    }
    // The headings are an ordinary first row, so they count towards the widths; their order must
    // match the cells added below.
    QList<QStringList> rows{{QCoreApplication::translate("cli", "Port"), QCoreApplication::translate("cli", "Device"), QCoreApplication::translate("cli", "Status"),
                             QCoreApplication::translate("cli", "Baud"), QCoreApplication::translate("cli", "Timeout"), QCoreApplication::translate("cli", "Repeats"),
                             QCoreApplication::translate("cli", "Format"), QCoreApplication::translate("cli", "Active")}};
    for (int i = 0; i < ports.Count(); ++i) {
        const TComPortItem& p = ports.Items(i);
        // A network line has no speed or character format; its device is the gateway.
        const QString none = QStringLiteral("-");
        rows << QStringList{p.Name(),
                            p.IsNetwork() ? QCoreApplication::translate("cli", "network line") : p.GetFullName(),
                            statusName(p.COStatus()),
                            p.IsNetwork() ? none : QString::number(p.Baudrate()),
                            QString::number(p.Timeout),
                            QString::number(p.RepeatCount),
                            p.IsNetwork() ? none : ComDataFormatName(p.DataFormat),
                            p.Active ? QStringLiteral("yes") : QStringLiteral("no")};
    }
    printTable(rows);
    return 0;
}

int CmdSettings(TAppSettings& settings, const CliArgs& args)
{
    const QList<TAtDBName> properties = settings.DBProperties();
    if (args.isSet(QStringLiteral("json"))) {
        // QJsonObject keeps its keys sorted, so the settings print by name and not in the order of
        // DBProperties.
        QJsonObject object;
        for (const TAtDBName& p : properties)
            object.insert(p.Name, QJsonValue::fromVariant(p.Read()));
        printJson(object);
        return 0;
    }
    QList<QStringList> rows;
    for (const TAtDBName& p : properties) {
        if (p.SimpleType())
            rows << QStringList{p.Name, SettingToText(p.Kind, p.Read())};
    }
    printTable(rows);
    // Values that are not simple stay out of the columns and follow the table, each starting on
    // the line below its name.
    for (const TAtDBName& p : properties)
        if (!p.SimpleType())
            QTextStream(stdout) << p.Name << ":\n" << p.Read().toString() << '\n';
    return 0;
}
