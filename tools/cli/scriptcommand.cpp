// quillon-cli script: runs a register script as a register would, for catalogue authors.
#include "commands.h"
#include "core/script/calcscript.h"
#include "core/script/value.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
// Turns command line words into an input value, source values and identification fields, runs the
// script on them with RunCalcScript, and prints the result with its kind. The helpers here do the
// conversions and leave reporting to CmdScript, which ends with 2 for wrong arguments and 1 for a
// script error. No device or port is involved; what a device would supply comes from the options.
QString tr(const char* text)
{
    return QCoreApplication::translate("cli", text);
}

// "42", "2.5", "$FF", "true", "null", "empty" or any other text as a string.
QVariant valueFromText(const QString& text)
{
    if (text.compare(QLatin1String("empty"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue(nullptr);
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QVariant(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    // The reserved words have been ruled out by now. Text that does not read as a number is kept
    // unchanged as a string, so this conversion cannot fail.
    const TValue number = NumberFromText(text);
    return number.IsEmpty() ? QVariant(text) : number.ToQVariant();
}

// "none" is a register the device lacks, "empty" one never read.
QList<TScriptSource> sourcesFromText(const QString& text)
{
    // The order of the items is the order of the sources, and each item gives one entry:
    // "5,none,empty" makes three, a number, a nullopt and an invalid QVariant.
    QList<TScriptSource> sources;
    for (const QString& item : text.split(QLatin1Char(','))) {
        if (item.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            sources << std::nullopt;
        else
            sources << valueFromText(item);
    }
    return sources;
}

bool setIdent(TScriptIdent& ident, const QString& assignment, bool& isRepGiven)
{
    // The first equals sign divides the two parts: "FVer=12" gives the name FVer and the text 12.
    // Later equals signs stay in the text.
    const QString name = assignment.section(QLatin1Char('='), 0, 0).trimmed();
    const QString text = assignment.section(QLatin1Char('='), 1);
    if (name.compare(QLatin1String("IsRep"), Qt::CaseInsensitive) == 0) {
        isRepGiven = true;
        ident.IsRep = valueFromText(text).toBool();
        return true;
    }
    const std::pair<const char*, int*> fields[] = {
        {"FVer", &ident.FVer},       {"FVerB", &ident.FVerB},     {"HRev", &ident.HRev},
        {"IType", &ident.IType},     {"ITypeEx", &ident.ITypeEx}, {"OType", &ident.OType},
        {"OTypeEx", &ident.OTypeEx}, {"RelN", &ident.RelN},       {"ChanN", &ident.ChanN},
    };
    // An unknown name and a value that is no whole number both end in false, and the caller
    // reports them with the same message. Until a field matches, ident is left untouched.
    bool ok = false;
    const int value = text.toInt(&ok);
    for (const auto& [field, target] : fields)
        if (ok && name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
            *target = value;
            return true;
        }
    return false;
}

QString describe(const TValue& v)
{
    // Arrays are written recursively, with the kind after each item. The kind of the outermost
    // value is left out because the caller adds it.
    if (!v.IsArray())
        return v.ToStr();
    QStringList items;
    for (const TValue& item : v.AsArray().Items)
        items << describe(item) + QStringLiteral(" (") + item.KindName() + QLatin1Char(')');
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
} // namespace

int CmdScript(const CliArgs& args)
{
    QTextStream out(stdout), err(stderr);
    if (args.arguments.isEmpty()) {
        err << tr("The script command needs the script text; see quillon-cli --help.") << '\n';
        return 2;
    }
    const QString script = args.arguments.first();
    // No --input is an empty input, unlike --input "" (an empty text).
    const QVariant input = args.isSet(QStringLiteral("input"))
                               ? valueFromText(args.value(QStringLiteral("input")))
                               : QVariant();
    const QList<TScriptSource> sources = args.isSet(QStringLiteral("src"))
                                             ? sourcesFromText(args.value(QStringLiteral("src")))
                                             : QList<TScriptSource>();
    const bool showUnit = args.isSet(QStringLiteral("show-unit"));
    TScriptIdent ident;
    bool isRepGiven = false;
    const bool identGiven = args.isSet(QStringLiteral("ident"));
    for (const QString& assignment : args.values(QStringLiteral("ident")))
        if (!setIdent(ident, assignment, isRepGiven)) {
            err << tr("Unknown identification value \"%1\".").arg(assignment) << '\n';
            return 2;
        }
    // Identification values stand for a device that has identification.
    if (identGiven && !isRepGiven)
        ident.IsRep = true;

    // The unit text is printed before the run, so it can be seen even when the script then fails.
    if (showUnit)
        out << CalcUnitText(script, ident) << "\n\n";
    const TCalcResult result = RunCalcScript(script, input, sources, ident);
    if (result.Error) {
        // Both streams are buffered locals and err would be destroyed first, so without this flush
        // the error would come out ahead of the unit text.
        out.flush();
        err << result.Error->Text() << '\n'
            << tr("The register would show its input unchanged.") << '\n';
        return 1;
    }
    const TValue value = TValue::FromQVariant(result.Value);
    out << describe(value) << " (" << value.KindName() << ")\n";
    return 0;
}
