/*
 * Makes a device type of the user's own from a register map in CSV, and writes such a type back to
 * a file. Both actions ask for what they need one step at a time and return false once an answer
 * is missing or refused. Exceptions end in an error dialog, a success in the event log.
 */
#include "gui/app/registermapactions.h"
#include "gui/app/dialogpresenter.h"
#include "core/app/userquestions.h"
#include "core/base/eventlog.h"
#include "core/catalogue/usercatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {
// A free function has no tr(), so the class name is given as the translation context.
QString registerMapFilter()
{
    return QCoreApplication::translate("TRegisterMapActions", "Register maps (*.csv);;All files (*)");
}
} // namespace

TRegisterMapActions::TRegisterMapActions(QWidget* owner, TUserQuestions& questions,
                                         TDialogPresenter& presenter)
    : QObject(owner), FOwner(owner), FQuestions(questions), FPresenter(presenter)
{
}

bool TRegisterMapActions::Import()
{
    const QString path = FQuestions.AskFileName(false, QString(), registerMapFilter());
    if (path.isEmpty())
        return false;
    // Suggests the file name without its last suffix: pump.v2.csv offers pump.v2. Trimming makes a
    // name of blanks count as no answer.
    const QString name = FPresenter.AskText(FOwner, tr("Name of the new device type:"),
                                            QFileInfo(path).completeBaseName()).trimmed();
    if (name.isEmpty())
        return false;
    try {
        // Made inside the try block, so an exception from opening the catalogue is told like one
        // from the import.
        TUserCatalogue catalogue;
        const bool replace = catalogue.Contains(name);
        if (replace &&
            FQuestions.Ask({.Icon = diQuestion,
                            .Buttons = {dbYes, dbNo},
                            .Default = dbNo,
                            .Html = PlainTextHtml(tr("You have a device type named \"%1\" already. Replace it?").arg(name))}) != dbYes)
            return false;
        // replace is true here only if the name was taken and the user agreed; a new name passes
        // false.
        catalogue.ImportFile(path, name, replace);
    } catch (const std::exception& e) {
        FQuestions.Tell(PlainTextHtml(tr("The register map %1 was not imported:\r\n%2")
                                          .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()))),
                        diError);
        return false;
    }
    SendToEventsLog(this, tr("Device type \"%1\" made from the register map %2").arg(name, QDir::toNativeSeparators(path)),
                    elcInfo);
    return true;
}

bool TRegisterMapActions::Export()
{
    try {
        TUserCatalogue catalogue;
        QStringList names;
        for (const auto& type : catalogue.Types())
            names << type.Name;
        if (names.isEmpty()) {
            FQuestions.Tell(PlainTextHtml(tr("You have no device types of your own yet: import a register map first.")),
                            diInformation);
            return false;
        }
        // The check above guarantees at least one name, which first() requires.
        const QString name = FPresenter.AskText(FOwner, tr("Device type to export:"), names.first(), names);
        if (name.isEmpty())
            return false;
        const QString path = FQuestions.AskFileName(true, name + QStringLiteral(".csv"), registerMapFilter());
        if (path.isEmpty())
            return false;
        // Uses the same catalogue object the names came from.
        catalogue.ExportFile(name, path);
        SendToEventsLog(this, tr("Device type \"%1\" written to %2").arg(name, QDir::toNativeSeparators(path)),
                        elcInfo);
        return true;
    } catch (const std::exception& e) {
        FQuestions.Tell(PlainTextHtml(tr("The register map was not exported:\r\n%1").arg(QString::fromUtf8(e.what()))),
                        diError);
        return false;
    }
}
