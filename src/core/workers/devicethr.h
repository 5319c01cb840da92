#pragma once
#include "core/workers/modbusthr.h"
#include "core/workers/rawask.h"

class TDevice;

// Carries out one operation on one device: identification, reading, writing, the logic test of
// a register, or a prepared list of commands. Requests are built on the GUI thread before the
// worker starts and their results taken over there after it ends.
class TMBDeviceThr : public TModbusThr
{
    Q_OBJECT
public:
    // For reads, the requests of every register are built here from current values.
    TMBDeviceThr(TDevice* ADevice, TDevOperation ADevOperation,
                 std::optional<TProgressAppear> AProgAppear, QObject* AProgParent);

    TDevOperation DevOperation() const { return FDevOperation; }
    TDevice* Device() const { return FDevice; }
    quint16 MBAddr() const { return FMBAddr; }
    int ReadBlockSize() const { return FReadBlockSize; }
    int WriteBlockSize() const { return FWriteBlockSize; }
    bool UseCustomRWBlockSize() const { return FUseCustomRWBlockSize; }
    void SetReadWriteBlockSize(int MaxBlockSize);

    // The three request lists of the logic test of the register with that type.
    void PrepareLogicTest(int ARegTypeID);

    TRawAsks RawAsks;
    // A full read also reads the registers that the values it read show (a register hidden
    // "unless R[1] = 2" is shown once R[1] reads 2). Off when RawAsks were chosen by hand.
    bool ReadNewlyShown = true;
    TRawAsks PrevRegsToSetRaw;
    TRawAsks NewRegsToSetRaw;
    TRawAsks RegsToUpdateRaw;

protected:
    void Execute() override;

private:
    int blockSize(bool reading) const;
    void readInfo();
    // Read Device Identification of another maker's device: its status.
    int ReadDeviceNames();
    // On the GUI thread: the registers that the values just read would show and that were not
    // asked; the device is left as it was.
    TRawAsks NewlyShown() const;
    bool ReadRaw(TRawAsks& asks, bool force, int block);
    bool WriteRaw(TRawAsks& asks, bool force, int block);
    // Merges the requests, sends each block, repeats a failed block one by one, splits the
    // results back; true when any block failed.
    bool RunMerged(TRawAsks& asks, bool force, int block, bool write);
    // One request, merged or not: the address and baud-rate registers with their rules.
    int Send(TRawAsk& ask, int block, bool write);
    // The requests from..to on their own, after their merged request failed; each failure logged.
    // Sends the requests from..to one by one; answered tells whether the device said anything
    // yet, and the first unanswered request ends the round while it has not.
    void OneByOne(TRawAsks& asks, size_t from, size_t to, bool force, int block, bool write,
                  bool& answered);
    // Writes the address register when no other device answers at the new address; the worker
    // follows the device there.
    int WriteAddress(TRawAsk& ask, int block);
    int WriteBaudrate(TRawAsk& ask);
    // Writes the data-format register; the worker follows the device to its new format.
    int WriteDataFormat(TRawAsk& ask);
    void logRegisterFailure(const TRawAsk& ask, bool write);
    void DoCommands(TRawAsks& asks, bool force, int block);
    bool DependenciesOK(const TRawAsks& asks, size_t i) const;
    void LogicTest();
    void logFailure(const char* text, const TRawAsk& ask, const QString& what);
    static QString hexAddress(quint16 regNo);
    bool stop(bool force) const { return !force && Terminated(); }

    TDevOperation FDevOperation;
    TDevice* FDevice;
    quint16 FMBAddr;
    int FReadBlockSize = 16;
    int FWriteBlockSize = 16;
    bool FUseCustomRWBlockSize = false;
};
