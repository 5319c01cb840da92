/*
 * Saves a device's settings to a template file so that a risky change can be refused when no copy
 * exists. Write checks that the registers were read, makes the folder, picks a free name with
 * FileName, then builds and saves the template. Every failure goes through one local handler that
 * logs it and returns an empty path, which callers must take as a stop.
 */
#include "model/devicebackup.h"
#include "base/eventlog.h"
#include "model/device.h"
#include "model/template.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString TDeviceBackup::FileName(const TDevice& device, const QDateTime& now)
{
    // Without Unicode properties \w covers only ASCII letters, digits and the underscore, so a
    // blank, a slash, "*" or a non-ASCII letter each become "_": "UMX 200*" gives "UMX_200_".
    static const QRegularExpression unsafe(QStringLiteral(R"([^\w.+-])"));
    QString type = device.Name(), serial = device.SerialNumber();
    type.replace(unsafe, QStringLiteral("_"));
    serial.replace(unsafe, QStringLiteral("_"));
    return QStringLiteral("%1_%2_%3.%4")
        .arg(type, serial.isEmpty() ? QStringLiteral("unknown") : serial,
             now.toString(QStringLiteral("yyyyMMdd-hhmmss")), TTemplate::DefaultExtension());
}

QString TDeviceBackup::Write(TDevice& device, const QString& change, QString* error,
                             const QDateTime& now)
{
    const auto failed = [&](const QString& why) {
        if (error)
            *error = tr("The settings of %1 at address %2 could not be kept before %3, so it was "
                        "not started: %4")
                         .arg(device.Name())
                         .arg(device.FAddress)
                         .arg(change, why);
        SendToEventsLog(nullptr, error ? *error : why, elcError);
        return QString();
    };
    if (!device.FWasRead)
        return failed(tr("its registers have not been read"));
    // mkpath also succeeds when the folder is already there, so later backups pass this check too.
    const QString folder = ProgramFile(QStringLiteral("backups"));
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return failed(tr("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder)));
    // A second backup with the same name gets "-2" before the extension, the next "-3", until no
    // such file exists.
    QString path = QDir(folder).filePath(FileName(device, now));
    // Two changes within a second keep both backups.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QFileInfo(FileName(device, now)).completeBaseName() +
                                     QStringLiteral("-%1.").arg(n) + TTemplate::DefaultExtension());
    // Save tells success by an empty text; otherwise the text is the reason shown to the user.
    const QString why =
        TTemplate::Save(path, TTemplate::Build(device, now, TTemplate::tvDevice));
    if (!why.isEmpty())
        return failed(why);
    SendToEventsLog(nullptr,
                    tr("The settings of %1 at address %2 were kept in %3 before %4")
                        .arg(device.Name())
                        .arg(device.FAddress)
                        .arg(QDir::toNativeSeparators(path), change),
                    elcImportantInfo);
    return path;
}
