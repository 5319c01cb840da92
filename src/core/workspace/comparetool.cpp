/*
 * Compares the settings of one shown device with a template, its type's defaults or another
 * device. The three With methods first ask Ready, get the differences from TComparison and hand
 * them to Show, which stores them with a description of the source and signals Compared. SetDevice
 * drops the stored result, since it belonged to the device before. Only WithDevice may need a
 * worker, in which case the comparison follows when its read has ended.
 */
#include "core/workspace/comparetool.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/model/device.h"
#include "core/model/template.h"
#include "core/workers/devicethr.h"
#include "core/workers/portactivity.h"
#include "core/workers/workerresults.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
// "COM1, address 7"
QString placeOf(const TDevice& d)
{
    // A device that was taken from its line has no parent to ask for the name, so the port number
    // stands in for it.
    const QString line = d.Parent() && d.Parent()->Parent() ? d.Parent()->Parent()->Name()
                                                            : QStringLiteral("COM%1").arg(d.ComNumber());
    const QString place = TCompareTool::tr("%1, address %2").arg(line).arg(d.FAddress);
    const QString marks = d.Marks();
    return marks.isEmpty() ? place : QStringLiteral("%1 (%2)").arg(place, marks);
}
} // namespace

TCompareTool::TCompareTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                           QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
}

// Compared is sent here as well, with no differences and an empty source, so that a view drops the
// old result.
void TCompareTool::SetDevice(const std::shared_ptr<TDevice>& device)
{
    FDevice = device;
    FDifferences.clear();
    FSource.clear();
    emit Compared();
}

// The shown device is left out by its pointer, not by its address, as devices on different lines
// may share an address.
std::vector<std::shared_ptr<TDevice>> TCompareTool::DevicesOfItsType() const
{
    std::vector<std::shared_ptr<TDevice>> list;
    if (!FDevice)
        return list;
    TComPorts& ports = FSettings.COMPorts();
    for (int p = 0; p < ports.Count(); ++p) {
        const TDevices& devices = ports.Items(p).Devices();
        for (int i = 0; i < devices.Count(); ++i)
            if (devices.Items(i).FMBID == FDevice->FMBID && &devices.Items(i) != FDevice.get())
                list.push_back(devices.Shared(i));
    }
    return list;
}

// Without a device it fails silently; a device not read yet is told to the user, because there are
// no values from it to compare.
bool TCompareTool::Ready() const
{
    if (!FDevice)
        return false;
    if (!FDevice->FWasRead) {
        FQuestions.Tell(PlainTextHtml(tr("Read the device first: its settings are compared as "
                                         "read from it.")),
                        diInformation);
        return false;
    }
    return true;
}

void TCompareTool::Show(const QString& source, TDifferences differences)
{
    // The fields are set before the signals, so a slot that asks for Differences or Source gets
    // the new result.
    FSource = source;
    FDifferences = std::move(differences);
    emit Compared();
    emit StatusMessage(DifferText(int(FDifferences.size()), source));
}

QString TCompareTool::DifferText(int count, const QString& source)
{
    // Plural forms of our own: without an English translation "%n" would read "12 setting(s)".
    if (count == 0)
        return tr("No setting differs from %1").arg(source);
    if (count == 1)
        return tr("One setting differs from %1").arg(source);
    return tr("%1 settings differ from %2").arg(count).arg(source);
}

void TCompareTool::WithTemplate()
{
    if (!Ready())
        return;
    const QString path = FQuestions.AskFileName(
        false, QString(), tr("Templates (*.%1)").arg(TTemplate::DefaultExtension()));
    // An empty path means that the user chose no file; the result shown so far stays.
    if (path.isEmpty())
        return;
    try {
        const auto found = TComparison::WithTemplate(*FDevice, TTemplate::Read(path));
        // No value means that the template is for another type. An empty list is a result of its
        // own, that nothing differs, and goes on to Show.
        if (!found) {
            FQuestions.Tell(PlainTextHtml(TTemplate::WrongDeviceText()), diWarning);
            return;
        }
        Show(tr("the template %1").arg(QFileInfo(path).fileName()), *found);
    } catch (const std::exception& e) {
        FQuestions.Tell(PlainTextHtml(tr("The template %1 could not be loaded: %2")
                                          .arg(QDir::toNativeSeparators(path),
                                               QString::fromLocal8Bit(e.what()))),
                        diError);
    }
}

void TCompareTool::WithDefaults()
{
    if (Ready())
        Show(tr("the lowest values %1 allows").arg(FDevice->Name()), TComparison::WithDefaults(*FDevice));
}

void TCompareTool::WithDevice(const std::shared_ptr<TDevice>& other)
{
    if (!Ready() || !other)
        return;
    // Run at once or after a read. It uses this directly, so the handler below has to check that
    // the tool still exists before calling it.
    const auto compare = [this, other] {
        if (const auto found = TComparison::WithDevice(*FDevice, *other))
            Show(tr("the device at %1").arg(placeOf(*other)), *found);
    };
    if (other->FWasRead) {
        compare();
        return;
    }
    // A device without a parent belongs to no line, so it cannot be read either.
    if (FPorts.IsPortBusy(other->ComNumber()) || !other->Parent()) {
        emit StatusMessage(tr("The device at %1 cannot be read now").arg(placeOf(*other)));
        return;
    }
    // Its settings are read first; the comparison follows when they are there.
    emit StatusMessage(tr("Reading the device at %1…").arg(placeOf(*other)));
    auto* worker = new TMBDeviceThr(other.get(), doReadAll, std::nullopt, nullptr);
    worker->SetOnTerminate(
        [tool = QPointer<TCompareTool>(this), shown = FDevice, other, compare](TModbusThr* w) {
            // Taken over first, because the test below relies on the device's state after the
            // read. If the read failed, or another device is shown by now, no comparison is made
            // and the stored result stays.
            TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {});
            if (tool && tool->FDevice == shown && other->FWasRead)
                compare();
        });
    worker->start();
}
