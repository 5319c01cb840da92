#include "core/specialfunctions/unitsymbol.h"
#include "core/base/deviceconventions.h"
#include "core/model/devinforecords.h"
#include "core/model/device.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
using namespace UnitSymbolRegisters;
constexpr int Parts = 3, PartColumns = TUnitPicture::Width / Parts;
// A select and a column write for each part plus the final store: 2 * 3 + 1 = 7.
constexpr int AskCount = 2 * Parts + 1;

QString Tr(const char* text)
{
    return QCoreApplication::translate("TSF_PhUnitEditorFrame", text);
}

void AddNibbleInputs(QStringList& names, int nibble, int unNumber)
{
    // Each nibble describes a group of inputs, and the names it appends set the picture numbers of
    // all that follow. Nibble 0 adds none.
    switch (nibble) {
    case 0:
        break;
    case 1:
        names << Tr("UN%1").arg(unNumber);
        break;
    case 2:
        names << Tr("Temperature");
        break;
    case 3:
        names << Tr("Temperature") << Tr("Humidity");
        break;
    default:
        // An unlisted nibble still takes one entry, numbered by its place in the list, so later
        // inputs keep their position.
        names << Tr("Input %1").arg(names.size() + 1);
    }
}
} // namespace

QStringList PhUnitInputNames(std::optional<quint8> inputTypeExt)
{
    QStringList names;
    if (!inputTypeExt) {
        for (int i = 1; i <= 7; ++i)
            names << Tr("Input %1").arg(i);
        return names;
    }
    // The high nibble comes first. For 0x13 the list is UN1, Temperature, Humidity, MB1, MB2, F1,
    // F2, which makes MB1 picture 4.
    AddNibbleInputs(names, *inputTypeExt >> 4, 1);
    AddNibbleInputs(names, *inputTypeExt & 0x0F, 2);
    return names << QStringLiteral("MB1") << QStringLiteral("MB2") << QStringLiteral("F1")
                 << QStringLiteral("F2");
}

QStringList PhUnitInputNames(const TDevice& device)
{
    const TReportSlave* report = device.ReportSlave();
    // No report is passed on as "unknown", which differs from a type byte of 0: that one gives
    // just the four fixed inputs.
    return PhUnitInputNames(report ? std::optional<quint8>(report->ReportR.InputTypeExt)
                                   : std::nullopt);
}

TRawAsks PhUnitWriteAsks(int pictureNo, const TUnitPicture& picture)
{
    Q_ASSERT(pictureNo >= 1 && pictureNo <= 15);
    TRawAsks asks;
    // Command k (1..7) runs only when command k - 1 was done, and so on back to the first.
    const auto add = [&asks](quint16 regNo, TBuffer words) {
        const qint32 id = qint32(asks.size()) + 1;
        const TRegTypeIDs after = id > 1 ? TRegTypeIDs{id - 1} : TRegTypeIDs{};
        asks.push_back(
            MakeRawAsk(id, regNo, atWrite, after, words, true, quint16(words.size()), 0));
    };
    const TUnitPicture::TColumnWords& columns = picture.ColumnWords();
    for (int part = 1; part <= Parts; ++part) {
        add(Select, {quint16(pictureNo * 4096 + part)});
        const auto first = columns.begin() + (part - 1) * PartColumns;
        add(Columns, TBuffer(first, first + PartColumns));
    }
    add(Select, {StoreCommand});
    return asks;
}

TMBDeviceThr* CreatePhUnitWriter(TDevice* device, int pictureNo, const TUnitPicture& picture,
                                 QObject* progParent)
{
    // doDoCommands goes with the predecessor ids that PhUnitWriteAsks sets.
    return CreateSpecialWorker(device, doDoCommands, PhUnitWriteAsks(pictureNo, picture),
                               progParent);
}

TSpecialResult TakePhUnitWriteResult(TMBDeviceThr& worker)
{
    const TRawAsks& asks = worker.RawAsks;
    const int address = worker.MBAddr();
    // The picture number is recovered from the first select word: 0x2001 >> 12 is 2. With no
    // request it is 0.
    const int pictureNo = asks.empty() || asks[0].Buffer.empty() ? 0 : asks[0].Buffer[0] >> 12;
    // The first request not done is the cause; those behind it depend on it and could not run.
    const auto failed = std::find_if(asks.begin(), asks.end(),
                                     [](const TRawAsk& a) { return a.Status != mbsDone; });
    // The count is checked as well, because an empty list has no failed request either.
    if (asks.size() == AskCount && failed == asks.end())
        return LogSpecialResult(
            worker, {true, Tr("Unit symbol %1 has been written to the device at address %2.")
                               .arg(pictureNo)
                               .arg(address)});
    if (failed == asks.end())
        return LogSpecialResult(worker, {false, Tr("No unit symbol was prepared for the device "
                                                   "at address %1.")
                                                    .arg(address)});
    // Steps count from 1, so step 7 is the store command and anything lower is a part of the
    // picture.
    const int step = int(failed - asks.begin()) + 1;
    // Up to the store command the device keeps its old symbol; a store without an answer may
    // or may not have been taken.
    const QString text =
        step < AskCount
            ? Tr("Writing unit symbol %1 to the device at address %2 failed at step %3 of %4 (%5); "
                 "the device kept its old symbol.")
            : Tr("The device at address %2 did not confirm storing unit symbol %1 (step %3 of %4: "
                 "%5).");
    // Both texts use the same placeholder numbers, so one chain of arguments serves them although
    // the store text names the address first. The status text goes in last, so nothing in it is
    // taken for a placeholder.
    return LogSpecialResult(worker,
                            {false, text.arg(pictureNo).arg(address).arg(step).arg(AskCount).arg(
                                        SpecialAskStatusText(*failed))});
}

std::vector<TUnitTemplate> LoadUnitTemplates(const QString& folder)
{
    std::vector<TUnitTemplate> templates;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.bmp")}, // any case
                                   QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        // Files that cannot be read as a bitmap or have another size are skipped without a
        // message.
        std::optional<TBitmap> bitmap = ReadBmpFile(file.filePath());
        if (bitmap && bitmap->Width == TUnitPicture::Width &&
            bitmap->Height == TUnitPicture::Height)
            templates.push_back({file.completeBaseName(), std::move(*bitmap)});
    }
    return templates;
}

QString UnitTemplatesFolder()
{
    return ProgramDataFile(QStringLiteral("PhysicalUnits/24x16"));
}
