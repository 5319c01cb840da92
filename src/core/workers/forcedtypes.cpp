#include "core/workers/forcedtypes.h"
#include "core/base/integertext.h"

#include <QFile>
#include <QTextStream>

std::optional<quint16> ForcedType(const QString& iniPath, quint16 mbid)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // Read by hand: the keys count in file order, which a settings reader does not keep.
    QTextStream in(&file);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QStringLiteral("[ForcedTypes]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Also drops lines without an equals sign or with nothing before it.
        if (!inSection || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        const QString key = line.left(eq).trimmed();
        const bool all = key.compare(QStringLiteral("ALL"), Qt::CaseInsensitive) == 0;
        // With 5=7, type 5 becomes 7; an ALL=9 line above it would win and give 9.
        if (all || IntegerFromText(key).value_or(0) == mbid)
            return quint16(IntegerFromText(line.mid(eq + 1).trimmed()).value_or(0));
    }
    return std::nullopt;
}
