/*
 * Turns the port map of a program folder into port checks and one check into a line of text, with
 * no platform code of its own. CheckPorts walks the COM numbers and leaves the probing to
 * CheckPort; PortSummary reads only the finished TPortCheck, so it asks the system nothing again.
 */
#include "core/doctor/portdoctor.h"
#include "core/doctor/portdoctortexts.h"
#include "qport/portmap.h"

QString NameOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

QList<TPortCheck> CheckPorts(const TSysView& sys, const QString& programFolder,
                             const QString& comName)
{
    QList<TPortCheck> checks;
    const QByteArray folder = programFolder.toLocal8Bit();
    // A number for which qport_path returns non-zero is left out, so an unmapped comName gives an
    // empty list. "com3" matches too, but the check then carries the name COM3.
    for (int n = 1; n <= QPORT_MAX_COM; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        if (!comName.isEmpty() && name.compare(comName, Qt::CaseInsensitive) != 0)
            continue;
        char path[4096];
        if (qport_path(folder.constData(), n, path, sizeof path) == 0)
            checks.append(CheckPort(sys, name, QString::fromLocal8Bit(path)));
    }
    return checks;
}

QString PortSummary(const TPortCheck& check)
{
    // The first match wins, so the order ranks the obstacles: a held port with a 16 ms timer reads
    // "held by", not "slow adapter". Only the first holder counts. LatencyMs -1 (no timer) never
    // passes the test above 1.
    QString verdict;
    if (!check.Exists)
        verdict = PortDoctor::tr("missing");
    else if (!check.MayOpen)
        verdict = PortDoctor::tr("no permission");
    else if (!check.Holders.isEmpty() && check.Holders.first().Name == QLatin1String("quillon-devsim"))
        verdict = PortDoctor::tr("simulated line");
    else if (!check.Holders.isEmpty())
        verdict = PortDoctor::tr("held by %1").arg(check.Holders.first().Name);
    else if (check.LatencyMs > 1)
        verdict = PortDoctor::tr("slow adapter (%1 ms)").arg(check.LatencyMs);
    else if (check.UsedHere)
        verdict = PortDoctor::tr("in use by this program");
    else
        verdict = PortDoctor::tr("ready");
    QStringList parts{check.ComName, check.Device};
    if (!check.StableNames.isEmpty())
        parts << NameOf(check.StableNames.first());
    if (!check.Driver.isEmpty())
        parts << check.Driver;
    else if (check.Device.startsWith(QLatin1String("/dev/pts/")))
        parts << PortDoctor::tr("pseudo-terminal");
    return parts.join(QLatin1String("  ")) + QStringLiteral(": ") + verdict;
}

QString LatencyExplanation(const TPortCheck& check)
{
    return PortDoctor::tr(
               "The adapter's latency timer is %1 ms: it holds back each answer up to that long. "
               "At 16 ms a bus manages about 60 exchanges a second at most; a one-register read "
               "at 115200 baud takes about 21 ms (46 a second) instead of 6 ms (157 a second) "
               "at 1 ms.")
        .arg(check.LatencyMs);
}
