#include "core/workers/devicethr.h"
#include "core/modbus/statustexts.h"
#include "core/base/eventlog.h"
#include "core/base/deviceconventions.h"
#include "core/model/device.h"
#include "core/model/valuelist.h"
#include "core/workers/detectdevices.h"

// Only the two read operations get their requests here; for the others RawAsks starts empty and
// has to be filled before the worker runs.
TMBDeviceThr::TMBDeviceThr(TDevice* ADevice, TDevOperation ADevOperation,
                           std::optional<TProgressAppear> AProgAppear, QObject* AProgParent)
    : TModbusThr("TMBDeviceThr", ADevice->Parent()->Parent(), AProgAppear, AProgParent),
      FDevOperation(ADevOperation), FDevice(ADevice), FMBAddr(quint16(ADevice->FAddress))
{
    AppendToThreadName(QStringLiteral("_DA%1").arg(ADevice->FAddress));
    if (ADevOperation == doReadSelected || ADevOperation == doReadAll)
        RawAsks = SetRegsToRaw(ADevOperation, ADevice->Regs(), true);
}

void TMBDeviceThr::SetReadWriteBlockSize(int MaxBlockSize)
{
    FReadBlockSize = MaxBlockSize;
    FWriteBlockSize = MaxBlockSize;
}

int TMBDeviceThr::blockSize(bool reading) const
{
    if (FUseCustomRWBlockSize)
        return reading ? FReadBlockSize : FWriteBlockSize;
    return FDevice->MaxRegsInBlock();
}

// Builds the three lists LogicTest uses: the tested register's requests twice, for the values to
// restore and the values to try, and one read list for the registers that depend on it. A type the
// device does not have leaves the lists as they were.
void TMBDeviceThr::PrepareLogicTest(int ARegTypeID)
{
    TRegister* tested = FDevice->Regs().FindRegisterByRegTypeID(ARegTypeID);
    if (!tested)
        return;
    // The requests of one register: those of the whole list, kept for that register alone.
    const auto asksOf = [this](const TRegister& r, bool current) {
        TRawAsks asks = SetRegsToRaw(FDevOperation, FDevice->Regs(), current);
        std::erase_if(asks, [&](const TRawAsk& a) { return a.RegTypeID != r.RegTypeID; });
        return asks;
    };
    PrevRegsToSetRaw = asksOf(*tested, false);
    NewRegsToSetRaw = asksOf(*tested, true);
    // The loop below appends, so requests of an earlier preparation must go first. Types without a
    // register on this device are skipped.
    RegsToUpdateRaw.clear();
    for (qint32 type : tested->RegsToReadTypeID)
        if (const TRegister* r = FDevice->Regs().FindRegisterByRegTypeID(type)) {
            TRawAsks asks = asksOf(*r, true);
            RegsToUpdateRaw.insert(RegsToUpdateRaw.end(), asks.begin(), asks.end());
        }
}

void TMBDeviceThr::logFailure(const char* text, const TRawAsk& ask, const QString& what)
{
    const QString status =
        ask.Status == mbsException
            ? QStringLiteral(" (%1: %2)")
                  .arg(MBStatusToText(ask.Status, true),
                       MBExceptionCodeToText(ask.Exception))
            : QStringLiteral(" (%1)").arg(MBStatusToText(ask.Status, true));
    SendToEventsLog(this, tr(text).arg(what).arg(FMBAddr) + status, elcError);
}

// Pads to two digits but never shortens: 5 gives 05, 33 gives 21 and 300 gives 12C.
QString TMBDeviceThr::hexAddress(quint16 regNo)
{
    return QString::number(regNo, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

bool TMBDeviceThr::ReadRaw(TRawAsks& asks, bool force, int block)
{
    return RunMerged(asks, force, block, false);
}

bool TMBDeviceThr::WriteRaw(TRawAsks& asks, bool force, int block)
{
    return RunMerged(asks, force, block, true);
}

void TMBDeviceThr::OneByOne(TRawAsks& asks, size_t from, size_t to, bool force, int block,
                            bool write, bool& answered)
{
    for (size_t i = from; i < to; ++i) {
        if (stop(force))
            return;
        TRawAsk& a = asks[i];
        a.Status = Send(a, block, write);
        if (a.Status == mbsTimeout && !answered)
            return; // the caller gives the device up
        answered = true;
        SetProgress(double(i + 1) / double(asks.size()) * 100.0);
        if (a.Status == mbsDone)
            continue;
        if (a.Status == mbsException)
            a.Exception = Master().GetLastExceptionCode();
        logRegisterFailure(a, write);
    }
}

void TMBDeviceThr::logRegisterFailure(const TRawAsk& ask, bool write)
{
    logFailure(write ? QT_TR_NOOP("Error while writing register %1h of the device at address %2")
                     : QT_TR_NOOP("Error while reading register %1h of the device at address %2"),
               ask, hexAddress(ask.RegNo));
}

int TMBDeviceThr::WriteAddress(TRawAsk& a, int block)
{
    const quint16 newAddress = a.Buffer.empty() ? 0 : a.Buffer[0];
    if (newAddress != FMBAddr) {
        // Another device answering at the new address would share it from now on.
        quint16 probe = 0;
        const int probed = Master().ReadHRs(quint8(newAddress), 33, 1, &probe);
        if (!NoDeviceAnswered(probed, Master().GetLastExceptionCode()))
            return mbsAddressTaken;
    }
    const int status = Master().WriteHRs(quint8(FMBAddr), a.RegNo, a.Count, a.Buffer.data(),
                                         quint16(block), a.Mask);
    if (status == mbsDone)
        FMBAddr = newAddress; // the device answers there from now on
    return status;
}

int TMBDeviceThr::WriteBaudrate(TRawAsk& a)
{
    // Later requests must reach the device at its new speed.
    const quint32 rate = FDevice->GetBaudrateFromRegValue(true);
    quint16 value = a.Buffer[0];
    const int status = Master().WriteBaudrateSR(quint8(FMBAddr), 34, value, int(rate));
    // The speed is switched only after the device confirmed the write, and not at all when the
    // register value gives no known rate. The master takes its speed from the port's copy, so the
    // copy is set first.
    if (status == mbsDone && rate != 0) {
        ComPortCp().SetBaudrate(rate);
        Master().SetMBSpeed(int(ComPortCp().Baudrate()));
    }
    return status;
}

int TMBDeviceThr::WriteDataFormat(TRawAsk& a)
{
    // The format the register's list names for the value: later requests go out in it.
    const TRegister* reg = FDevice->Regs().FindRegisterByRegNo(a.RegNo, 0);
    // The position of the name in ComDataFormatNames is the format's number. It is -1 when the
    // register, its value list or a matching name is lacking; the value is then still written, but
    // the line keeps its format.
    const qsizetype format =
        reg && reg->ValueList && !a.Buffer.empty()
            ? ComDataFormatNames().indexOf(reg->ValueList->FindDescByValue(a.Buffer[0]).trimmed())
            : -1;
    int status = Master().WriteHRs(quint8(FMBAddr), a.RegNo, 1, a.Buffer.data());
    if (format < 0)
        return status;
    // The timeout alone does not tell whether the write arrived. The register is read back in the
    // new format: the same value proves the switch, while another value or a failed read puts the
    // master back to the old format.
    if (status == mbsTimeout) {
        // A device that switches before it answers is heard only in its new format.
        Master().SetMBFormat(int(format));
        quint16 back = 0;
        status = Master().ReadHRs(quint8(FMBAddr), a.RegNo, 1, &back);
        if (status == mbsDone && back != a.Buffer[0])
            status = mbsOtherError;
        if (status != mbsDone)
            Master().SetMBFormat(ComPortCp().DataFormat);
    }
    if (status == mbsDone) {
        ComPortCp().DataFormat = TComDataFormat(format);
        Master().SetMBFormat(int(format));
    }
    return status;
}

int TMBDeviceThr::Send(TRawAsk& a, int block, bool write)
{
    a.Buffer.resize(a.Count, 0);
    if (!write)
        return Master().ReadObjects(a.Input, a.Bit, quint8(FMBAddr), a.RegNo, a.Count,
                                    a.Buffer.data(), quint16(block), a.Mask);
    if (a.Bit)
        return Master().WriteCoils(quint8(FMBAddr), a.RegNo, a.Count, a.Buffer.data(),
                                   quint16(block));
    if (a.LineRegister && a.RegNo == LineRegisters::Address)
        return WriteAddress(a, block);
    if (a.LineRegister && a.RegNo == LineRegisters::Baudrate)
        return WriteBaudrate(a);
    if (a.LineRegister && a.RegNo == LineRegisters::DataFormat && a.Count == 1 && a.Mask == 0)
        return WriteDataFormat(a);
    return Master().WriteHRs(quint8(FMBAddr), a.RegNo, a.Count, a.Buffer.data(), quint16(block),
                             a.Mask);
}

bool TMBDeviceThr::RunMerged(TRawAsks& asks, bool force, int block, bool write)
{
    TRawAsks merged = write ? MergeRawAsks(asks, block) : MergeReadAsks(asks, block);
    bool failed = false, answered = false;
    for (size_t i = 0; i < merged.size(); ++i) {
        if (stop(force))
            break;
        TRawAsk& m = merged[i];
        m.Status = Send(m, block, write);
        answered = answered || m.Status != mbsTimeout;
        // A refused address write is not sent again.
        if (m.Status == mbsDone || (write && m.Status == mbsAddressTaken)) {
            if (m.Status == mbsAddressTaken)
                logRegisterFailure(m, write);
            SetProgress(double(i + 1) / double(merged.size()) * 100.0);
            continue;
        }
        failed = true;
        OneByOne(asks, m.InputFrom, m.InputTo, force, block, write, answered);
        if (!answered) {
            // Not a word from the device for the block nor for its first register, with every
            // repeat: going on register by register would only take minutes to learn the same.
            for (size_t k = m.InputFrom; k < asks.size(); ++k)
                asks[k].Status = mbsTimeout;
            for (size_t k = i; k < merged.size(); ++k)
                merged[k].Status = mbsTimeout;
            SendToEventsLog(this, tr("The device at address %1 does not answer").arg(FMBAddr),
                            elcError);
            break;
        }
    }
    SplitRawAsks(merged, asks);
    return failed;
}

// Checks the whole list, not only the requests before i. If request i depends on type 5 and a
// request of type 5 timed out, the answer is false; a type with no request in the list does not
// hold it back.
bool TMBDeviceThr::DependenciesOK(const TRawAsks& asks, size_t i) const
{
    for (size_t j = 0; j < asks.size(); ++j)
        if (j != i && asks[j].Status != mbsDone &&
            std::find(asks[i].DoIfRegTypeIDsOK.begin(), asks[i].DoIfRegTypeIDsOK.end(),
                      asks[j].RegTypeID) != asks[i].DoIfRegTypeIDsOK.end())
            return false;
    return true;
}

void TMBDeviceThr::DoCommands(TRawAsks& asks, bool force, int block)
{
    for (size_t i = 0; i < asks.size(); ++i) {
        if (stop(force))
            return;
        TRawAsk& a = asks[i];
        a.Buffer.resize(a.Count, 0);
        if (DependenciesOK(asks, i)) {
            if (a.AskType == atRead)
                a.Status = Master().ReadObjects(a.Input, a.Bit, quint8(FMBAddr), a.RegNo,
                                                a.Count, a.Buffer.data(), quint16(block), a.Mask);
            else if (a.AskType == atWrite)
                a.Status = Master().WriteHRs(quint8(FMBAddr), a.RegNo, a.Count, a.Buffer.data(),
                                             quint16(block), a.Mask);
            if (a.Status == mbsException)
                a.Exception = Master().GetLastExceptionCode();
        }
        SetProgress(double(i + 1) / double(asks.size()) * 100.0);
        if (a.Status != mbsDone)
            logFailure(
                QT_TR_NOOP("Error while perform the command #%1 of the device at address %2"), a,
                QString::number(a.RegTypeID));
    }
}

void TMBDeviceThr::LogicTest()
{
    if (Terminated())
        return;
    const int readBlock = blockSize(true), writeBlock = blockSize(false);
    // Fetches the values to restore from the device itself. Up to here nothing has been written,
    // so a failed block or a stop can simply end the test.
    if (ReadRaw(PrevRegsToSetRaw, false, readBlock) || Terminated())
        return;
    try {
        // From this write on the requests are forced: a stop must not leave the device with the
        // test values.
        WriteRaw(NewRegsToSetRaw, true, writeBlock);
        ReadRaw(RegsToUpdateRaw, true, readBlock);
    } catch (...) {
        // The old values go back on this path too, before the exception travels on.
        WriteRaw(PrevRegsToSetRaw, true, writeBlock);
        throw;
    }
    WriteRaw(PrevRegsToSetRaw, true, writeBlock);
}

void TMBDeviceThr::readInfo()
{
    // Another maker's device knows nothing of our identification registers and records; it
    // may name itself through Read Device Identification instead.
    if (!FDevice->IsUserType())
        ReadDeviceInfo(Master(), *FDevice, FMBAddr);
    else if (FDevice->FDeviceIdStatus < 0)
        FDevice->FDeviceIdStatus = ReadDeviceNames();
}

int TMBDeviceThr::ReadDeviceNames()
{
    // The regular objects include the basic ones. A device that keeps only those may refuse the
    // category (exception 2 or 3): it is asked for them alone. Exception 1 is no identification.
    const quint8 address = quint8(FMBAddr);
    const int status = Master().ReadDeviceIdentification(address, true, FDevice->FDeviceId);
    if (status != mbsException || Master().GetLastExceptionCode() == ExceptionCodes::IllegalFunction)
        return status;
    return Master().ReadDeviceIdentification(address, false, FDevice->FDeviceId);
}

TRawAsks TMBDeviceThr::NewlyShown() const
{
    TRegisters& regs = FDevice->Regs();
    struct TKept
    {
        TRawValue Device, Current;
        int Status, Exception;
    };
    std::vector<TKept> kept;
    for (int i = 0; i < regs.Count(); ++i) {
        const TRegister& r = regs.Items(i);
        kept.push_back({r.DeviceRawValue(), r.CurrentRawValue(), r.LastOpStatus, r.LastOpException});
    }
    // The scripts that hide registers see the values read, for as long as this call lasts.
    GetRegsFromRaw(FDevOperation, RawAsks, regs, false);
    TRawAsks more = SetRegsToRaw(FDevOperation, regs, false);
    std::erase_if(more, [this](const TRawAsk& a) {
        return std::any_of(RawAsks.begin(), RawAsks.end(),
                           [&](const TRawAsk& asked) { return asked.RegTypeID == a.RegTypeID; });
    });
    for (int i = 0; i < regs.Count(); ++i) {
        TRegister& r = regs.Items(i);
        const TKept& k = kept[size_t(i)];
        r.SetDeviceRawValue(k.Device);
        r.SetCurrentRawValue(k.Current);
        r.LastOpStatus = k.Status;
        r.LastOpException = k.Exception;
    }
    return more;
}

void TMBDeviceThr::Execute()
{
    if (OpenComPort())
        return;
    switch (FDevOperation) {
    case doReadInfo:
        readInfo();
        break;
    case doReadSelected:
    case doReadAll:
        readInfo();
        if (Terminated())
            break;
        SendToEventsLog(
            this, tr("Reading registers of the device at address %1 has been started").arg(FMBAddr),
            elcInfo);
        ReadRaw(RawAsks, false, blockSize(true));
        if (FDevOperation == doReadAll && ReadNewlyShown && !Terminated()) {
            TRawAsks more;
            RunOnGuiThread([&] { more = NewlyShown(); });
            if (!more.empty()) {
                ReadRaw(more, false, blockSize(true));
                RawAsks.insert(RawAsks.end(), more.begin(), more.end());
            }
        }
        SendToEventsLog(this,
                        tr("Reading %1 registers of the device at address %2 has been done")
                            .arg(RawAsks.size())
                            .arg(FMBAddr),
                        elcInfo);
        break;
    case doWriteSelected:
    case doWriteAll:
        if (Terminated())
            break;
        SendToEventsLog(this,
                        tr("Writing %1 registers of the device at address %2 has been started")
                            .arg(RawAsks.size())
                            .arg(FMBAddr),
                        elcInfo);
        WriteRaw(RawAsks, false, blockSize(false));
        SendToEventsLog(
            this, tr("Writing registers of the device at address %1 has been done").arg(FMBAddr),
            elcInfo);
        break;
    case doLogicTest:
        LogicTest();
        break;
    case doDoCommands:
        if (Terminated())
            break;
        DoCommands(RawAsks, false, blockSize(true));
        SendToEventsLog(
            this,
            tr("Sending a special command of the device at address %1 has been done").arg(FMBAddr),
            elcInfo);
        break;
    }
}
