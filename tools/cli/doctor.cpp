/*
 * Checks the serial ports and prints for each a summary, its further stable names and advice,
 * ending with 1 when there is advice or no port.
 */
#include "commands.h"
#include "core/doctor/portdoctor.h"
#include "core/doctor/sysview.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QTextStream>

int CmdDoctor(const CliArgs& args)
{
    const QString port = args.value(QStringLiteral("port"));
    QTextStream out(stdout);
    const QList<TPortCheck> checks = CheckPorts(TSysView(), ProgramFolder(), port);
    if (checks.isEmpty()) {
        out << (port.isEmpty()
                    ? QCoreApplication::translate("cli", "No serial ports found.")
                    : QCoreApplication::translate("cli", "%1 is not a port of this machine.")
                          .arg(port))
            << '\n';
        return 1;
    }
    int code = 0;
    for (const TPortCheck& check : checks) {
        out << PortSummary(check) << '\n';
        // The list's first name is skipped; with one name or none, nothing is printed.
        for (const QString& name : check.StableNames.mid(1))
            out << "  " << name << '\n';
        const QStringList advice = PortAdvice(check);
        for (const QString& line : advice)
            out << "  " << line << '\n';
        // Once 1, the code stays 1: a later port without advice does not reset it.
        code = advice.isEmpty() ? code : 1;
    }
    return code;
}
