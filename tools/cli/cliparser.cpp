#include "cliparser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {
// QCommandLineParser takes every word that begins with a dash for options. Here those with one
// dash are plain words, so each goes to the parser as a stand-in (a mark and its number) and is
// put back afterwards; a word that happens to begin with the mark is handed over the same way.
const QChar StandInMark(0xFDD0);

bool needsStandIn(const QString& word, const QStringList& shortNames)
{
    if (word.startsWith(StandInMark))
        return true;
    return word.size() > 1 && word.startsWith(QLatin1Char('-')) &&
           !word.startsWith(QLatin1String("--")) && !shortNames.contains(word.mid(1));
}
} // namespace

QString CliArgs::value(const QString& name) const
{
    const QStringList given = FValues.value(name);
    return given.isEmpty() ? QString() : given.last();
}

std::optional<CliArgs> parseArgs(const QStringList& args, const CliSyntax& syntax)
{
    QList<QCommandLineOption> options{
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")})};
    for (const QString& name : syntax.flags)
        options << QCommandLineOption(name);
    for (const QString& name : syntax.valued)
        options << QCommandLineOption(name, QString(), QStringLiteral("value"));
    QCommandLineParser parser;
    parser.addOptions(options);

    // The parser skips the first word, which stands for the program.
    QStringList words{QCoreApplication::applicationName()};
    QStringList originals;
    for (const QString& word : args) {
        if (needsStandIn(word, {QStringLiteral("h")})) {
            words << StandInMark + QString::number(originals.size());
            originals << word;
        } else {
            words << word;
        }
    }
    const auto restored = [&originals](const QStringList& list) {
        QStringList result;
        for (const QString& word : list)
            result << (word.startsWith(StandInMark) ? originals.value(word.mid(1).toInt()) : word);
        return result;
    };

    QTextStream err(stderr);
    if (!parser.parse(words)) {
        // Qt names an unknown option without its dashes; ours always have two.
        if (!parser.unknownOptionNames().isEmpty())
            err << QCoreApplication::translate("cli",
                                               "Unknown option \"%1\"; see quillon-cli --help.")
                       .arg(QLatin1String("--") + parser.unknownOptionNames().first())
                << '\n';
        else
            err << parser.errorText() << '\n';
        return std::nullopt;
    }
    CliArgs result;
    for (const QCommandLineOption& option : options) {
        const QString name = option.names().constLast();
        if (parser.isSet(name))
            result.FValues.insert(name, restored(parser.values(name)));
    }
    result.help = result.isSet(QStringLiteral("help"));
    result.arguments = restored(parser.positionalArguments());
    if (!result.help && syntax.maxArguments >= 0 && result.arguments.size() > syntax.maxArguments) {
        err << QCoreApplication::translate("cli",
                                           "Unexpected argument \"%1\"; see quillon-cli --help.")
                   .arg(result.arguments.at(syntax.maxArguments))
            << '\n';
        return std::nullopt;
    }
    return result;
}
