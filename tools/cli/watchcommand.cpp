// quillon-cli watch: the live values of a few registers as CSV, a row per round.
#include "core/app/userquestions.h"
#include "core/base/integertext.h"
#include "clibus.h"
#include "commands.h"
#include "core/model/device.h"
#include "core/workers/portactivity.h"
#include "core/workspace/watchtool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

namespace {
// The watch tells what stops it on standard error; it asks for no file here.
class TWatchNotices : public TUserQuestions
{
public:
    TDialogButton Ask(const TUserQuestion& question) override
    {
        QString text = question.Html;
        text.replace(QRegularExpression(QStringLiteral("<br\\s*/?>")), QStringLiteral("\n"));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        fail(text);
        return question.Default;
    }
    QString AskFileName(bool, const QString&, const QString&) override { return {}; }
};

// A positive number of the option, the default when it is absent; none (said) when it is wrong.
std::optional<int> positive(const CliArgs& args, const char* name, int absent)
{
    const QString option = QString::fromLatin1(name);
    if (!args.isSet(option))
        return absent;
    const auto n = IntegerFromText(args.value(option));
    if (!n || *n < 1) {
        fail(QCoreApplication::translate("cli", "--%1 wants a positive number, not \"%2\".")
                 .arg(option, args.value(option)),
             2);
        return std::nullopt;
    }
    return *n;
}

// The registers a word names: by name (any case), else by address, decimal or 0x hexadecimal
// (every bit field at that address).
std::vector<TRegister*> named(TDevice& d, const QString& word)
{
    std::vector<TRegister*> regs;
    for (int i = 0; i < d.Regs().Count(); ++i)
        if (d.Regs().Items(i).Exists &&
            d.Regs().Items(i).Name.compare(word, Qt::CaseInsensitive) == 0)
            regs.push_back(&d.Regs().Items(i));
    if (regs.empty())
        if (const auto address = IntegerFromText(word); address && *address >= 0 && *address <= 0xFFFF)
            regs = d.Regs().FindRegistersByRegNo(*address, 0);
    return regs;
}
} // namespace

int CmdWatch(TAppSettings& settings, const CliArgs& args)
{
    int code = 1;
    const auto target = findTarget(settings, args, code);
    if (!target)
        return code;
    const Target& t = *target;
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the registers to watch, by name or address."), 2);
    const auto period = positive(args, "period", TWatchTool::DefaultPeriodMs);
    const auto count = positive(args, "count", 0);
    if (!period || !count)
        return 2;
    TDevice& d = *t.device;
    // The numbers shown may depend on other registers (a decimal point, a unit): read them all.
    readDevice(d);
    std::vector<TRegister*> regs;
    for (const QString& word : args.arguments) {
        const std::vector<TRegister*> found = named(d, word);
        if (found.empty())
            return fail(QCoreApplication::translate("cli", "the device has no register \"%1\".").arg(word), 2);
        regs.insert(regs.end(), found.begin(), found.end());
    }
    TPortActivity ports(TMBThreads::Instance());
    TWatchNotices questions;
    TWatchTool watch(settings, ports, questions);
    // Each row is printed as it comes and kept no longer: a watch may run for days.
    watch.SetKeptRows(1);
    QEventLoop loop;
    QObject::connect(&watch, &TWatchTool::RowAdded, [&] {
        out() << watch.Data().CsvRow(watch.Data().Rows().back()) << '\n' << Qt::flush;
        if (*count > 0 && watch.Data().Appended() >= quint64(*count))
            loop.quit();
    });
    // Said once when the device falls silent and once when it answers again, not per round.
    QObject::connect(&watch, &TWatchTool::AnsweringChanged, [&](bool answering) {
        const double at = double(answering ? watch.Data().Rows().back().TimeMs : watch.SilentSinceMs()) / 1000.0;
        QTextStream(stderr) << (answering ? QCoreApplication::translate("cli", "the device answers again at %1 s.\n")
                                          : QCoreApplication::translate("cli", "the device does not answer from %1 s on.\n"))
                                   .arg(at, 0, 'f', 1)
                            << Qt::flush;
    });
    QObject::connect(&watch, &TWatchTool::StateChanged, [&](TWatchTool::TState s) {
        if (s == TWatchTool::wsStopped)
            loop.quit();
    });
    catchInterrupt(true);
    QTimer ctrlC;
    QObject::connect(&ctrlC, &QTimer::timeout, [&] {
        if (interrupted())
            loop.quit();
    });
    ctrlC.start(100);
    if (!watch.Watch(lineDevice(d), regs, *period))
        return fail(QCoreApplication::translate("cli", "none of these registers can be read."), 2);
    out() << watch.Data().CsvHeader() << '\n' << Qt::flush;
    loop.exec();
    catchInterrupt(false);
    const bool stoppedByItself = watch.State() == TWatchTool::wsStopped;
    const int unanswered = watch.UnansweredRounds();
    watch.Stop();
    TMBThreads::Instance().StopAll(60000);
    if (unanswered > 0 && !stoppedByItself)
        return fail(QCoreApplication::translate("cli", "the device left %n round(s) unanswered.", nullptr, unanswered), 3);
    return stoppedByItself ? 1 : 0;
}
