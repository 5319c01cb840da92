#include "core/workspace/rawviewtool.h"
#include "core/modbus/statustexts.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/base/savefile.h"
#include "core/model/device.h"
#include "core/workers/portactivity.h"
#include "core/workspace/rawregisters.h"

#include <QDir>
#include <algorithm>

TRawViewTool::TRawViewTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                           QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
}

TRawViewTool::~TRawViewTool()
{
    // This does not wait for the thread. The end handler holds a QPointer to the tool and does
    // nothing once the tool is gone.
    Stop();
}

void TRawViewTool::SetDevice(int comNumber, int address)
{
    address = std::clamp(address, 0, 255);
    const bool other = comNumber != FComNumber || address != FAddress;
    FComNumber = comNumber;
    FAddress = address;
    // Rows of another device are not this one's to show, nor to write to.
    if (other && !FRows.empty()) {
        FRows.clear();
        FPlausible.clear();
        emit RowsReset();
    }
}

TComPortItem* TRawViewTool::Port() const
{
    // The tool keeps only the line's number and looks the item up on each call. The result is null
    // when the number is not in the list, so callers have to check it.
    const int i = FSettings.COMPorts().IndexByNumber(FComNumber);
    return i < 0 ? nullptr : &FSettings.COMPorts().Items(i);
}

QString TRawViewTool::LineName() const
{
    const TComPortItem* port = Port();
    return port ? port->Name() : QString();
}

int TRawViewTool::BlockSize() const
{
    // A known device's own block size; else the master's largest request.
    TComPortItem* port = Port();
    const int i = port ? port->Devices().DeviceIndexByAddr(FAddress) : -1;
    return i < 0 ? 0 : port->Devices().Items(i).MaxRegsInBlock();
}

bool TRawViewTool::CanStart() const
{
    return !Running() && Port() && !FPorts.IsPortBusy(FComNumber);
}

bool TRawViewTool::StartWorker(TMBRawReadThr* worker)
{
    FWorker = worker;
    connect(worker, &TMBRawReadThr::Progress, this, &TRawViewTool::Progress);
    Launch(worker, &TRawViewTool::Ended);
    return true;
}

bool TRawViewTool::Read(bool input, int start, int count)
{
    if (Running())
        return false;
    TComPortItem* port = Port();
    if (!port) {
        SetStatus(tr("Choose a line first."));
        return false;
    }
    if (FPorts.IsPortBusy(FComNumber)) {
        SetStatus(tr("%1 is busy: read when the work on it has ended.").arg(port->Name()));
        return false;
    }
    if (start < 0 || start > 0xFFFF || count < 1 || count > MaxCount || start + count > 0x10000) {
        SetStatus(tr("Registers %1…%2 are no range to read: at most %3 registers, addresses "
                     "0…65535.")
                      .arg(start)
                      .arg(start + count - 1)
                      .arg(MaxCount));
        return false;
    }
    FInput = input;
    FRows.assign(size_t(count), TRawRegister());
    for (int i = 0; i < count; ++i)
        FRows[size_t(i)].Address = quint16(start + i);
    FPlausible.clear();
    emit RowsReset();
    SetStatus(tr("Reading %n register(s) of address %1 on %2…", nullptr, count)
                  .arg(FAddress)
                  .arg(port->Name()));
    return StartWorker(
        new TMBRawReadThr(port, quint8(FAddress), input, quint16(start), count, BlockSize()));
}

bool TRawViewTool::Write(int address, const QString& valueText)
{
    if (Running())
        return false;
    TComPortItem* port = Port();
    // RowOf gives -1 for an empty table, so a write needs an earlier read whose range contains the
    // register.
    const int row = RowOf(address);
    if (!port || row < 0 || FInput) {
        SetStatus(tr("Choose a holding register of the range to write."));
        return false;
    }
    if (FPorts.IsPortBusy(FComNumber)) {
        SetStatus(tr("%1 is busy: write when the work on it has ended.").arg(port->Name()));
        return false;
    }
    const std::optional<quint16> value = RawValueFromText(valueText);
    if (!value) {
        SetStatus(tr("\"%1\" is no register value: give 0…65535, -32768…-1 or 0x0000…0xFFFF.")
                      .arg(valueText));
        return false;
    }
    SetStatus(tr("Writing %1 to register %2…").arg(*value).arg(address));
    // The worker's range is just the written register, so its read-back replaces that single row
    // and leaves the others as they were read.
    return StartWorker(new TMBRawReadThr(port, quint8(FAddress), false, quint16(address), 1,
                                         BlockSize(), TRawWrite{quint16(address), *value}));
}

std::optional<TModiconAddress> TRawViewTool::RangeFromModicon(const QString& text)
{
    const std::optional<TModiconAddress> modicon = ModiconFromText(text);
    if (!modicon) {
        SetStatus(tr("\"%1\" is no address as data sheets print it: 40001 is holding register 0, "
                     "30001 input register 0.")
                      .arg(text));
        return std::nullopt;
    }
    if (modicon->Bit) {
        SetStatus(tr("%1 is a coil or a discrete input; this view reads registers.").arg(text));
        return std::nullopt;
    }
    return modicon;
}

void TRawViewTool::Stop()
{
    if (FWorker)
        FWorker->Terminate();
    if (FRequest)
        FRequest->Terminate();
}

void TRawViewTool::Progress(int done, int total)
{
    // Rows are empty when SetDevice has dropped the range while its read went on. A write covers
    // one register, so its progress must not put a reading text in the status, even when it starts
    // at the first row.
    if (!FWorker || FRows.empty() || FWorker->Start() != FRows.front().Address || total <= 1)
        return;
    TakeRows(FWorker->Registers());
    SetStatus(tr("Reading: %1 of %2 registers…").arg(done).arg(total));
}

void TRawViewTool::TakeRows(const std::vector<TRawRegister>& regs)
{
    if (regs.empty())
        return;
    const int first = RowOf(regs.front().Address);
    if (first < 0)
        return;
    int last = first;
    for (const TRawRegister& r : regs) {
        const int row = RowOf(r.Address);
        if (row < 0)
            break;
        FRows[size_t(row)] = r;
        last = row;
    }
    FPlausible = RawPlausibleReadings(FRows, FReading);
    // The rows before show the readings they start with these, and their neighbours' marks change.
    const int width = MapFormatRegisters(FReading);
    emit RowsChanged(std::max(0, first - 2 * width + 1), std::min(int(FRows.size()) - 1, last + width));
}

void TRawViewTool::Ended(TMBRawReadThr& worker)
{
    if (FWorker != &worker)
        return;
    FWorker = nullptr;
    const std::vector<TRawRegister> regs = worker.Registers();
    TakeRows(regs);
    const QString line = worker.ComPortCp().Name();
    if (worker.OpenFailed()) {
        SetStatus(tr("%1 could not be opened.").arg(line));
    } else if (worker.WriteStatus() != mbsNoQuery) {
        const TRawRegister& back = regs.front();
        if (worker.WriteStatus() != mbsDone)
            SetStatus(tr("Register %1 was not written: %2")
                          .arg(back.Address)
                          .arg(worker.WriteStatus() == mbsException
                                   ? MBExceptionCodeToText(worker.WriteException())
                                   : MBStatusToText(worker.WriteStatus(), false)));
        else if (back.HasValue())
            SetStatus(tr("Register %1 written; it reads back %2 (%3).")
                          .arg(back.Address)
                          .arg(back.Value)
                          .arg(RawRowTexts(back)[rcHex]));
        else
            SetStatus(tr("Register %1 written; reading it back failed: %2")
                          .arg(back.Address)
                          .arg(RawRowTexts(back)[rcNote]));
    } else {
        SetStatus(ReadSummary(worker));
    }
    emit RunningChanged(false);
}

QString TRawViewTool::ReadSummary(const TMBRawReadThr& worker) const
{
    int read = 0, missing = 0, failed = 0;
    const TRawRegister* stop = nullptr;
    for (const TRawRegister& r : FRows) {
        read += r.State == TRawRegister::rrValue;
        missing += r.State == TRawRegister::rrMissing;
        failed += r.State == TRawRegister::rrFailed;
        if (r.State == TRawRegister::rrFailed)
            stop = &r;
    }
    QString text = tr("%1 of %2 registers read, %3 missing, %4 failed.")
                       .arg(read)
                       .arg(FRows.size())
                       .arg(missing)
                       .arg(failed);
    if (worker.Stopped())
        text += QLatin1Char(' ') + (worker.Terminated() || !stop
                                        ? tr("The read was stopped.")
                                        : tr("The read stopped at register %1: %2")
                                              .arg(stop->Address)
                                              .arg(RawRowTexts(*stop)[rcNote]));
    return text;
}

QStringList TRawViewTool::RowTexts(int row) const
{
    if (row < 0 || row >= int(FRows.size()))
        return {};
    return RawRowTexts(FRows, size_t(row), FReading, false, FInput);
}

void TRawViewTool::SetReading(TMapFormat reading)
{
    if (!IsRawReading(reading) || reading == FReading)
        return;
    FReading = reading;
    FPlausible = RawPlausibleReadings(FRows, FReading);
    emit ReadingChanged();
    if (!FRows.empty())
        emit RowsChanged(0, int(FRows.size()) - 1);
}

bool TRawViewTool::Plausible(int row, TWordOrder order) const
{
    return row >= 0 && size_t(row) < FPlausible.size() && order < WordOrderCount && FPlausible[size_t(row)][order];
}

int TRawViewTool::RowOf(int address) const
{
    if (FRows.empty())
        return -1;
    // With 100 as the first address, 105 is row 5, while 99 gives -1 and is refused.
    const int row = address - FRows.front().Address;
    return row >= 0 && row < int(FRows.size()) ? row : -1;
}

bool TRawViewTool::CanWrite(int row) const
{
    // CanStart also asks whether the line is busy, so the answer can change while the rows stay
    // the same.
    return !FInput && row >= 0 && row < int(FRows.size()) && CanStart();
}

void TRawViewTool::SetStatus(const QString& text)
{
    // Stored before the signal, so a listener that calls Status() gets the new text.
    FStatus = text;
    emit StatusMessage(text);
}

QByteArray TRawViewTool::RegisterMapCsv() const
{
    return RawRegisterMapCsv(FRows, FInput, false,
                             FMapOrder ? std::optional(std::pair(FReading, *FMapOrder)) : std::nullopt);
}

void TRawViewTool::SaveAsRegisterMap()
{
    if (std::none_of(FRows.begin(), FRows.end(),
                     [](const TRawRegister& r) { return r.HasValue(); })) {
        SetStatus(tr("No register was read: there is nothing to save."));
        return;
    }
    const QString path = FQuestions.AskFileName(true, QStringLiteral("RegisterMap.csv"),
                                                tr("CSV file (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    if (const QString why = SaveWholeFile(path, RegisterMapCsv()); !why.isEmpty()) {
        FQuestions.Tell(PlainTextHtml(tr("The register map could not be saved to %1: %2")
                                          .arg(QDir::toNativeSeparators(path), why)),
                        diError);
        return;
    }
    SetStatus(tr("Register map saved as %1").arg(QDir::toNativeSeparators(path)));
}
