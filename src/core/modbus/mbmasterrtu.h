#pragma once
// The program's Modbus RTU master on one serial port. It binds the master library (found in the
// program folder at run time) and adds what the program needs on top of its single requests:
// long requests in blocks, bit masks merged into partial writes, the baud-rate change of a
// device and the identification reads.
// One master belongs to one thread.
#include "core/model/devinforecords.h"
#include "core/model/opstatus.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct mb_frame; // the master library's captured frame

class TMBMasterRTU : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Opened READ Opened)
    Q_PROPERTY(quint16 MaxRegsInBlock READ MaxRegsInBlock WRITE SetMaxRegsInBlock)
public:
    static constexpr quint16 MaxBlock = 127;

    // Loads libmbmaster.so from the program folder. Without it every operation returns -1.
    explicit TMBMasterRTU(QObject* AOwner = nullptr);
    // Loads the library from the given file.
    TMBMasterRTU(const QString& ALibraryPath, QObject* AOwner);
    ~TMBMasterRTU() override;

    bool Opened() const { return FPortOpened; }
    bool LibraryLoaded() const;
    quint16 MaxRegsInBlock() const { return FMaxRegsInBlock; }
    // 1..127 as given; 0 and anything above 127 store 127.
    void SetMaxRegsInBlock(quint16 Value);

    // 1 when open (also when it already was), else -1. A serial port's device path, or a network
    // line's URL: the first request connects it. Its frames go to the capture point under
    // ACaptureLine ("COM3"), or under AComPort when that is empty.
    int OpenPort(const QString& AComPort, const QString& ACaptureLine = QString());
    int ClosePort();
    // Network lines: how long connecting may take; how often the line connected again after a
    // drop (0 for a serial port); and, from any thread, the end of the request that runs (the
    // next one when none runs) so that a stop does not wait for a connect or an answer.
    int SetConnectTimeout(int TimeoutMs);
    int Reconnects();
    void Interrupt();
    // A network line's MB_LINE_* code as the last request left it (MB_LINE_OK on a serial port).
    int LineError() const { return FLineError; }

    // Listens to a serial line that another master drives, for DurationMs, sending nothing:
    // every frame heard goes to the capture point. The number of frames, or -1 when the port
    // failed or is a network line.
    int Listen(int DurationMs);

    int SetMBSpeed(int BaudRate);
    int SetMBSpeedAndFormat(int BaudRate, int DataFormat);
    int SetMBTimeout(int Timeout);
    int SetMBNoRetry(int NoRetry);
    int SetMBFormat(int DataFormat);
    int SetCharSpace(int CharSpace);

    // Count registers in blocks of AMaxRegsInBlock (0: MaxRegsInBlock). A non-zero Mask keeps
    // bit fields of the last four registers. Buffer changes only when every block succeeded.
    int ReadHRs(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Buffer,
                quint16 AMaxRegsInBlock = 0, quint64 Mask = 0);
    // The same for input registers (function 4).
    int ReadIRs(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Buffer,
                quint16 AMaxRegsInBlock = 0, quint64 Mask = 0);
    // ReadIRs when Input, else ReadHRs.
    int ReadRegisters(bool Input, quint8 SlaveID, quint16 StartAddress, quint16 Count,
                      quint16* Buffer, quint16 AMaxRegsInBlock = 0, quint64 Mask = 0);
    // Coils (function 1), or discrete inputs (function 2) when Discrete, one value 0 or 1 each
    // in Buffer, in blocks that make answers as long as AMaxRegsInBlock registers would (at
    // most the standard's 2000 bits). Buffer changes only when every block succeeded.
    int ReadBits(bool Discrete, quint8 SlaveID, quint16 StartAddress, quint16 Count,
                 quint16* Buffer, quint16 AMaxRegsInBlock = 0);
    // Writes coils, a value that is not 0 being on: one coil with function 5, several with 15
    // in blocks as ReadBits reads them. Blocks before a failing one stay written.
    int WriteCoils(quint8 SlaveID, quint16 StartAddress, quint16 Count, const quint16* Values,
                   quint16 AMaxRegsInBlock = 0);
    // Reads by the kind of object: holding or input registers, coils or discrete inputs (Bit,
    // with Input for discrete inputs). Mask applies to registers only.
    int ReadObjects(bool Input, bool Bit, quint8 SlaveID, quint16 StartAddress, quint16 Count,
                    quint16* Buffer, quint16 AMaxRegsInBlock = 0, quint64 Mask = 0);
    // One holding register with function 6, for devices that refuse function 16.
    int WriteHR(quint8 SlaveID, quint16 RegAddress, quint16 Value);
    // A non-zero Mask writes only its bit fields: the registers are read first and the other
    // bits written back as the device had them. Blocks before a failing one stay written.
    // A device that answers function 16 with exception 1 is written with function 6, one
    // register at a time, and so are its later writes on this line for the rest of the run (by
    // any master of the program); so is a device named by SetSingleWrites.
    int WriteHRs(quint8 SlaveID, quint16 StartAddress, quint16 Count, const quint16* PresetData,
                 quint16 AMaxRegsInBlock = 0, quint64 Mask = 0);
    // Writes a device's baud-rate register. A write that goes unanswered is taken as the device
    // having switched at once, and checked by reading the register back at NewBaudrate; the
    // port's speed is the same afterwards as before.
    int WriteBaudrateSR(quint8 SlaveID, quint16 RegAddress, quint16& PresetData, int NewBaudrate);
    // On 4 ReportSlave holds the answer (the caller owns it); otherwise it is empty.
    int ReadReportSlaveID(quint8 SlaveID, std::unique_ptr<TReportSlave>& ReportSlave);
    // Read Device Identification (43/14): the basic objects (vendor, product code, revision),
    // or with Regular the regular ones too, by object id; empty unless it returns 4. A device
    // that does not offer it answers an exception (code 1).
    int ReadDeviceIdentification(quint8 SlaveID, bool Regular, TDeviceIdObjects& Objects);
    // Diagnostics (function 8): the sub-function (TDiagSubFunction) with its data word; on 4
    // Answer holds the device's data word (the echo, or a counter's count).
    int Diagnostics(quint8 SlaveID, quint16 SubFunction, quint16 Data, quint16& Answer);
    // A hand-made request: Pdu (function code and data, 1 to 253 bytes) with the line's framing;
    // Answer holds the answer's PDU on 4 and on an exception (9), else it is empty.
    int SendPDU(quint8 SlaveID, const QByteArray& Pdu, QByteArray& Answer);
    int ReadHiRegsDevInfo(quint8 SlaveID, std::unique_ptr<THiRegsDevInfo>& HiRegsDevInfo,
                          quint16 AMaxRegsInBlock = 0);

    int GetLastExceptionCode();

    // Whether the device at that address of the line is written with function 6; a register map
    // can say so from the start. Shared by every master of the program.
    static bool SingleWrites(const QString& ALine, quint8 SlaveID);
    static void SetSingleWrites(const QString& ALine, quint8 SlaveID, bool Single);
    // How long the slowest answer since the last call took beyond its request's and its own
    // bytes on the wire at the line's setting (µs), and starts counting again; -1 when no answer
    // came or the line is a network line, whose wire is not ours to time.
    int TakeLongestAnswerDelayUs();

private:
    quint16 SwapBytes(quint16 Data);
    struct TFunctions;
    quint16 BlockSize(quint16 AMaxRegsInBlock) const;
    // One block with function 16, or register by register with function 6.
    int WriteBlock(quint8 SlaveID, quint16 StartAddress, quint16 Count, const quint16* Values);
    quint16 BitBlockSize(quint16 AMaxRegsInBlock, int Most) const;
    int ReadBlocks(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Work,
                   quint16 BlockSize, quint64 Mask, bool Input = false);

    // The request's status, after saying once why a network line has no connection.
    int Said(int MBStatus);
    // The master library's monitor: hands each frame to the capture point.
    static void Captured(void* ctx, const mb_frame* frame);

    std::unique_ptr<TFunctions> FLib; // the loaded library and its functions; empty when none
    // Held while the handle is made or let go, and by Interrupt, which comes from other threads.
    QMutex FHandleLock;
    void* FMBMaster = nullptr;
    QString FLineName;
    QString FCaptureLine;
    bool FNetwork = false; // the line is a network line, not a serial port
    int FLineError = 0;    // the line's last MB_LINE_* code, said once
    bool FPortOpened = false;
    int FMBSpeed = 0;
    int FBitsPerChar = 10;
    // For the answer delays, kept by the monitor on this master's thread.
    int FRequestBytes = 0;
    int FLongestDelayUs = -1;
    quint16 FMaxRegsInBlock = MaxBlock;
};
