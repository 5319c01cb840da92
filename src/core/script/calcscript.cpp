#include "core/script/calcscript.h"
#include "core/script/boundedcache.h"
#include "core/script/scriptprogram.h"

#include <array>

namespace {
const QLatin1String crlf("\r\n");

bool oneOf(QChar c, QLatin1String set)
{
    return c.unicode() < 128 && set.contains(QLatin1Char(char(c.unicode())));
}

// The end of every match of "[\r\n ;]word[<after>]" (any case), found left to right without
// overlapping as a regular expression search finds them. The character before the word is part
// of the match, so a word at the very start of the text never matches.
std::vector<qsizetype> wordMatchEnds(const QString& text, QLatin1String word, QLatin1String after)
{
    std::vector<qsizetype> ends;
    const qsizetype length = word.size() + 2;
    for (qsizetype pos = 0; pos + length <= text.size();) {
        if (oneOf(text[pos], QLatin1String("\r\n ;")) &&
            QStringView(text).mid(pos + 1, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
            oneOf(text[pos + length - 1], after)) {
            pos += length;
            ends.push_back(pos);
        } else {
            ++pos;
        }
    }
    return ends;
}

// A text with, for each character, the line of the register script it comes from (0 for what
// the unit frame adds), so that errors can name the line the author wrote.
struct TTracedText
{
    QString Text;
    std::vector<int> Lines;

    static TTracedText FromScript(const QString& script)
    {
        TTracedText t{script, std::vector<int>(size_t(script.size()))};
        int line = 1;
        for (qsizetype i = 0; i < script.size(); ++i) {
            t.Lines[size_t(i)] = line;
            line += script[i] == QLatin1Char('\n');
        }
        return t;
    }
    void Add(const QString& added)
    {
        Text += added;
        Lines.insert(Lines.end(), size_t(added.size()), 0);
    }
    void Add(const TTracedText& part, qsizetype from, qsizetype length)
    {
        Text += QStringView(part.Text).mid(from, length);
        Lines.insert(Lines.end(), part.Lines.begin() + from, part.Lines.begin() + from + length);
    }
    static TTracedText Join(const QString& before, const TTracedText& middle, const QString& after)
    {
        TTracedText t;
        t.Add(before);
        t.Add(middle, 0, middle.Text.size());
        t.Add(after);
        return t;
    }
    // For each line of the text (index 0 unused), the script line it shows: the first script
    // character on it, else the last script line before it.
    std::vector<int> ScriptLines() const
    {
        std::vector<int> lines{0};
        int last = 1;
        bool found = false;
        for (qsizetype i = 0; i <= Text.size(); ++i) {
            if (i == Text.size() || Text[i] == QLatin1Char('\n')) {
                lines.push_back(last);
                found = false;
                continue;
            }
            if (!found && Lines[size_t(i)] != 0) {
                last = Lines[size_t(i)];
                found = true;
            }
        }
        return lines;
    }
};

TTracedText insertAfter(const TTracedText& text, const std::vector<qsizetype>& positions, const QString& insert)
{
    TTracedText out;
    qsizetype from = 0;
    for (const qsizetype p : positions) {
        out.Add(text, from, p - from);
        out.Add(insert);
        from = p;
    }
    out.Add(text, from, text.Text.size() - from);
    return out;
}

QString prelude(const TScriptIdent& id)
{
    QString text = QStringLiteral("Result := R[0];") + crlf +
                   QStringLiteral("IsRep := %1;").arg(id.IsRep ? "True" : "False");
    if (!id.IsRep)
        return text;
    const std::pair<const char*, int> values[] = {
        {"FVer", id.FVer},       {"FVerB", id.FVerB},     {"HRev", id.HRev},
        {"IType", id.IType},     {"ITypeEx", id.ITypeEx}, {"OType", id.OType},
        {"OTypeEx", id.OTypeEx}, {"RelN", id.RelN},       {"ChanN", id.ChanN},
    };
    for (const auto& [name, value] : values)
        text += crlf + QLatin1String(name) + QStringLiteral(" := %1;").arg(value);
    return text;
}

// A register script compiles to one unit for each set of identification values. Finding the
// compiled unit by script and values skips assembling its text on every evaluation.
struct TCalcKey
{
    QString Script;
    TScriptIdent Ident;
    bool operator==(const TCalcKey&) const = default;
};

// The other identification values seldom tell two keys of one script apart; leaving them out
// of the hash makes each evaluation's lookup cheaper.
size_t qHash(const TCalcKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.Script, key.Ident.IsRep, key.Ident.FVer);
}

struct TCalcUnit
{
    std::shared_ptr<const TScriptProgram> Program;
    int Calc = -1;
    TScriptError Error;
    std::shared_ptr<const std::vector<int>> ScriptLines; // by line of the unit text
};
TBoundedCache<TCalcKey, TCalcUnit, 512> calcUnits;

TTracedText calcUnitText(const QString& script, const TScriptIdent& ident);

// The error as the author sees it: on the line of the register script.
TScriptError inScript(TScriptError error, const std::vector<int>& scriptLines)
{
    if (error.Line > 0 && size_t(error.Line) < scriptLines.size())
        error.Line = scriptLines[size_t(error.Line)];
    return error;
}

TCalcUnit sharedUnit(const TCalcKey& key)
{
    if (std::optional<TCalcUnit> found = calcUnits.Find(key))
        return *found;
    TCalcUnit unit;
    const TTracedText text = calcUnitText(key.Script, key.Ident);
    unit.ScriptLines = std::make_shared<const std::vector<int>>(text.ScriptLines());
    unit.Program = TScriptProgram::Compile(text.Text, &unit.Error);
    if (unit.Program)
        unit.Calc = unit.Program->FindRoutine(QStringLiteral("calc"));
    else
        unit.Error = inScript(unit.Error, *unit.ScriptLines);
    calcUnits.Insert(key, unit);
    return unit;
}

// A conversion runs the register's few scripts again and again on one thread; the units it used
// last are found here without hashing the text or taking the shared cache's lock; a text that
// shares its characters with the one kept here is recognised without comparing them.
const TCalcUnit& compiledUnit(const QString& script, const TScriptIdent& ident)
{
    struct TRecent
    {
        TCalcKey Key;
        TCalcUnit Unit;
    };
    constexpr size_t recentCount = 4;
    thread_local std::array<TRecent, recentCount> recent;
    thread_local size_t next = 0;
    for (const TRecent& entry : recent)
        if (entry.Key.Ident == ident && entry.Key.Script.size() == script.size() &&
            (entry.Key.Script.constData() == script.constData() || entry.Key.Script == script))
            return entry.Unit;
    TRecent& entry = recent[next];
    next = (next + 1) % recentCount;
    entry.Key = TCalcKey{script, ident};
    entry.Unit = sharedUnit(entry.Key);
    return entry.Unit;
}

const QLatin1String declarations(
    "I,J: Integer;\r\nIsRep: Boolean;\r\nFVer: Word;\r\nFVerB: Word;\r\nHRev: Byte;\r\n"
    "IType: Byte;\r\nITypeEx: Byte;\r\nOType: Byte;\r\nOTypeEx: Byte;\r\nRelN: Byte;\r\n"
    "ChanN: Word;");
} // namespace

int TScriptIdent::VersionFromBCD(quint8 majorBCD, quint8 minorBCD)
{
    bool ok = false;
    const int version = (QString::number(majorBCD, 16) +
                         QString::number(minorBCD, 16).rightJustified(2, QLatin1Char('0')))
                            .toInt(&ok, 10);
    return ok ? version : 0;
}

namespace {
TTracedText calcUnitText(const QString& script, const TScriptIdent& ident)
{
    TTracedText text = TTracedText::FromScript(script);
    // Statement or expression: a text that never assigns Result is an expression. A text that
    // starts with "Result" has no character before it and so counts as an expression too.
    if (wordMatchEnds(text.Text, QLatin1String("result"), QLatin1String("\r\n :")).empty())
        text = TTracedText::Join(QStringLiteral("Result := "), text, QStringLiteral(";"));

    const QString block = prelude(ident);
    const std::vector<qsizetype> begins =
        wordMatchEnds(text.Text, QLatin1String("begin"), QLatin1String("\r\n "));
    if (!begins.empty())
        text = insertAfter(text, begins, crlf + block + crlf);
    else
        text = TTracedText::Join(QStringLiteral("begin") + crlf + block + crlf, text, crlf + QStringLiteral("end;"));

    const std::vector<qsizetype> vars =
        wordMatchEnds(text.Text, QLatin1String("var"), QLatin1String("\r\n "));
    if (!vars.empty())
        text = insertAfter(text, vars, crlf + declarations + crlf);
    else
        text = TTracedText::Join(QStringLiteral("var") + crlf + declarations + crlf, text, QString());

    return TTracedText::Join(QStringLiteral("unit CalcValue;") + crlf + crlf +
                                 QStringLiteral("function Calc(R:Variant):Variant;") + crlf,
                             text, crlf + QStringLiteral("end."));
}
} // namespace

QString CalcUnitText(const QString& script, const TScriptIdent& ident)
{
    return calcUnitText(script, ident).Text;
}

std::optional<TScriptError> CheckCalcScript(const QString& script, const TScriptIdent& ident)
{
    const TCalcUnit unit = compiledUnit(script, ident);
    return unit.Program ? std::nullopt : std::optional<TScriptError>(unit.Error);
}

TCalcResult RunCalcScript(const QString& script, const QVariant& input,
                          const QList<TScriptSource>& sources, const TScriptIdent& ident)
{
    TCalcResult result{input, std::nullopt};
    if (script.isEmpty())
        return result;
    const TCalcUnit& unit = compiledUnit(script, ident);
    if (!unit.Program) {
        result.Error = unit.Error;
        return result;
    }
    // The array R of one evaluation is kept for the thread's next one, as a conversion evaluates
    // again and again: the call hands it back, with every element to be set again.
    constexpr qsizetype reusedItems = 16;
    thread_local TValue reused;
    TValue fresh;
    const qsizetype count = 1 + sources.size();
    const bool reuse = count <= reusedItems;
    TValue& r = reuse ? reused : fresh;
    try {
        if (!r.IsArray())
            r = TValue::NewArray(0, count);
        TVarArray& array = r.MutableArray();
        array.Low = 0;
        if (qsizetype(array.Items.size()) != count)
            array.Items.resize(size_t(count));
        array.Items[0] = TValue::FromQVariant(input);
        for (qsizetype k = 0; k < sources.size(); ++k)
            array.Items[size_t(k + 1)] = !sources[k]             ? TValue()
                                         : sources[k]->isValid() ? TValue::FromQVariant(*sources[k])
                                                                 : TValue(qint32(0));
    } catch (const EScriptError& e) { // more values than an array may hold
        result.Error = e.Error;
        return result;
    }
    const TScriptResult run = unit.Program->Call(unit.Calc, std::span<TValue>(&r, 1));
    if (run.Ok)
        result.Value = run.Value.ToQVariant();
    else
        result.Error = inScript(run.Error, *unit.ScriptLines);
    return result;
}
