#pragma once
// A command's options and arguments, parsed with QCommandLineParser.
#include <QHash>
#include <QStringList>
#include <optional>

// What a command accepts. Names are given without their dashes.
struct CliSyntax
{
    QStringList flags;    // --json
    QStringList valued;   // --port COMn; given more than once, every value is kept
    int maxArguments = 0; // plain arguments (words that are no options); -1 for any number
};

// What a command was given.
class CliArgs
{
public:
    bool isSet(const QString& name) const { return FValues.contains(name); }
    // The last value given; empty when the option is absent.
    QString value(const QString& name) const;
    QStringList values(const QString& name) const { return FValues.value(name); }

    QStringList arguments; // the plain arguments, in order
    bool help = false;

private:
    friend std::optional<CliArgs> parseArgs(const QStringList&, const CliSyntax&);
    QHash<QString, QStringList> FValues;
};

// Parses args (the program's arguments after the command's name) against syntax, with -h and
// --help besides. An unknown option, an option without its value or an argument beyond
// syntax.maxArguments is printed on standard error, naming it; the result is then none and the
// command must end with exit code 2. Words with one dash are plain arguments (a script "-R[0]",
// a number "-5", a file "-"): options have two.
std::optional<CliArgs> parseArgs(const QStringList& args, const CliSyntax& syntax);
