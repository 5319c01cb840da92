/*
 * Saves a device's register values to a file before a change and returns the file's path, which
 * tells the caller that the change may start. Write runs the steps in order: it checks that the
 * device was read, asks Unread for registers without a value, makes the folder, finds a free name
 * based on FileName and has TTemplate build and save the content. A step that fails leaves through
 * one shared lambda, which fills error, logs the text and returns an empty path.
 */
#include "core/model/devicebackup.h"
#include "core/base/eventlog.h"
#include "core/model/device.h"
#include "core/model/opstatus.h"
#include "core/model/template.h"
#include "core/platform/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString TDeviceBackup::FileName(const TDevice& device, const QDateTime& now)
{
    // Without the Unicode option \w matches ASCII letters, digits and "_" only, so "A/B 1" becomes
    // "A_B_1". A slash left in the type or serial would make the name a path into another folder.
    static const QRegularExpression unsafe(QStringLiteral(R"([^\w.+-])"));
    QString type = device.Name(), serial = device.SerialNumber();
    type.replace(unsafe, QStringLiteral("_"));
    serial.replace(unsafe, QStringLiteral("_"));
    // The time is exact to the second only, so two calls within one second give the same name;
    // Write has to settle that.
    return QStringLiteral("%1_%2_%3.%4")
        .arg(type, serial.isEmpty() ? QStringLiteral("unknown") : serial,
             now.toString(QStringLiteral("yyyyMMdd-hhmmss")), TTemplate::DefaultExtension());
}

std::vector<const TRegister*> TDeviceBackup::Unread(TDevice& device,
                                                    const std::vector<TRegister*>* changing)
{
    std::vector<const TRegister*> unread;
    const auto check = [&](const TRegister& r) {
        // What is never read (commands, hidden helpers) no backup can hold.
        if (!r.Exists || r.Input || r.IsReadOnly() || r.IsWriteOnly() ||
            (r.IsHidden() && r.IsExcludeWhenHidden()))
            return;
        // A success status alone is not enough: the register must also hold a raw value. A timeout
        // or CRC error counts as unread even if an older value is still there.
        const bool answered = r.LastOpStatus == mbsDone || r.LastOpStatus == mbsAnswerCorrect;
        if (r.LastOpStatus == mbsException || (answered && !r.DeviceRawValue().IsEmpty()))
            return;
        unread.push_back(&r);
    };
    // A null list checks every register of the device, while an empty list checks none and so
    // reports nothing unread.
    if (!changing)
        for (int i = 0; i < device.Regs().Count(); ++i)
            check(device.Regs().Items(i));
    else
        for (const TRegister* r : *changing)
            check(*r);
    return unread;
}

QString TDeviceBackup::Write(TDevice& device, const QString& change, QString* error,
                             const std::vector<TRegister*>* changing, const QDateTime& now)
{
    const auto failed = [&](const QString& why) {
        if (error)
            *error = tr("The settings of %1 at address %2 could not be kept before %3, so it was "
                        "not started: %4")
                         .arg(device.Name())
                         .arg(device.FAddress)
                         .arg(change, why);
        // Without an error pointer the log gets the bare reason, not the full sentence.
        SendToEventsLog(nullptr, error ? *error : why, elcError);
        return QString();
    };
    if (!device.FWasRead)
        return failed(tr("its registers have not been read"));
    if (const auto unread = Unread(device, changing); !unread.empty()) {
        QStringList names;
        // The register number is padded to four hex digits, so 47 shows as 002Fh.
        for (const TRegister* r : unread)
            names << QStringLiteral("%1 (%2h)").arg(r->Name, QString::number(r->RegNo, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        return failed(tr("the device did not give the value of %1 at its last read")
                          .arg(names.join(QStringLiteral(", "))));
    }
    const QString folder = ProgramFile(QStringLiteral("backups"));
    // mkpath also succeeds when the folder already exists, so later backups pass here too.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return failed(tr("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder)));
    // A taken name gets "-2", then "-3" and so on before the extension. completeBaseName cuts at
    // the last dot only, so dots within the type or serial survive.
    QString path = QDir(folder).filePath(FileName(device, now));
    // Two changes within a second keep both backups.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QFileInfo(FileName(device, now)).completeBaseName() +
                                     QStringLiteral("-%1.").arg(n) + TTemplate::DefaultExtension());
    // Save reports success by an empty text; anything else is the reason passed on.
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
