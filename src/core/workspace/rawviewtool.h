#pragma once
#include "core/workers/rawreadthr.h"
#include "core/workers/requestthr.h"
#include "core/base/modiconaddress.h"
#include "core/workspace/rawregisters.h"

#include "core/workspace/workspacetool.h"
#include <QPointer>
#include <QStringList>
#include <vector>

class TAppSettings;
class TComPortItem;
class TPortActivity;
class TUserQuestions;

// The work behind the raw register view: reads a range of holding or input registers of any
// device on a line (one the catalogue does not know as well) with the line's master, writes a
// single holding register and reads it back, and keeps the range's rows with their texts. A
// range can become the start of a register map file. A hand-made request, any function code and
// data, goes to the device too.
class TRawViewTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    // The most registers one read takes.
    static constexpr int MaxCount = 10000;

    TRawViewTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                 QObject* parent = nullptr);
    ~TRawViewTool() override;

    // The device the next read or write goes to: a line and an address (1..247, 0 and 248..255
    // answered too by some devices; 0..255 are taken). Another device's rows go.
    void SetDevice(int comNumber, int address);
    int ComNumber() const { return FComNumber; }
    int Address() const { return FAddress; }
    // The line's name ("COM1"), or empty when the line is not in the list.
    QString LineName() const;

    // The kind and the first register that an address as data sheets print it names (40001,
    // 30001); none, with the reason in the status, for another text or a coil's or a discrete
    // input's, which this view does not read.
    std::optional<TModiconAddress> RangeFromModicon(const QString& text);
    // Reads count registers from start; false, with the reason in the status, when the line is
    // unknown or busy, a read or write runs, or the range is wrong.
    bool Read(bool input, int start, int count);
    // Writes the value text (see RawValueFromText) to the holding register and reads it back;
    // false, with the reason in the status, when it cannot start.
    bool Write(int address, const QString& valueText);
    // Sends a hand-made request (the function code and its data in hex, see
    // TFrameDecode::FromHex) to the device; to address 0, a broadcast, only when the user says
    // so. False, with the reason in the status, when it cannot start.
    bool SendRequest(const QString& pduText);
    // The last hand-made request and what came of it (see TFrameDecode::ExchangeLines).
    QStringList RequestLines() const { return FRequestLines; }
    // Ends the read at its next request.
    void Stop();
    bool Running() const { return !FWorker.isNull() || !FRequest.isNull(); }
    // Nothing works on the line and a line is chosen.
    bool CanStart() const;

    // The rows of the last read: registers of one kind, in address order.
    bool Input() const { return FInput; }
    const std::vector<TRawRegister>& Registers() const { return FRows; }
    QStringList RowTexts(int row) const;
    // The wider reading shown in every order (f32 unless chosen; see IsRawReading).
    TMapFormat Reading() const { return FReading; }
    void SetReading(TMapFormat reading);
    // The reading of the row looks plausible in the order (see RawPlausibleReadings).
    bool Plausible(int row, TWordOrder order) const;
    // The order the register map is saved in, as rows of the reading; none: 16-bit registers.
    std::optional<TWordOrder> MapOrder() const { return FMapOrder; }
    void SetMapOrder(std::optional<TWordOrder> order) { FMapOrder = order; }
    // The row of the register, or -1.
    int RowOf(int address) const;
    // A write is possible on this row: a holding register of the range, nothing running.
    bool CanWrite(int row) const;
    QString Status() const { return FStatus; }

    // The registers read, as the start of a register map (CSV).
    QByteArray RegisterMapCsv() const;
    // Asks for a file and saves the register map there.
    void SaveAsRegisterMap();

signals:
    // New rows (another range, or none).
    void RowsReset();
    // Values of rows first..last came.
    void RowsChanged(int first, int last);
    void RunningChanged(bool running);
    // Another wider reading: the order columns have other titles and values.
    void ReadingChanged();
    // The hand-made request was answered, or not: RequestLines say.
    void RequestEnded();

private:
    TComPortItem* Port() const;
    int BlockSize() const;
    bool StartWorker(TMBRawReadThr* worker);
    // Starts a worker whose end handler is done, called while this tool is still there.
    template <class TWorker> void Launch(TWorker* worker, void (TRawViewTool::*done)(TWorker&));
    void Progress(int done, int total);
    void Ended(TMBRawReadThr& worker);
    void RequestDone(TMBRequestThr& worker);
    void TakeRows(const std::vector<TRawRegister>& regs);
    void SetStatus(const QString& text);
    QString ReadSummary(const TMBRawReadThr& worker) const;

    int FComNumber = 0;
    int FAddress = 1;
    bool FInput = false;
    std::vector<TRawRegister> FRows;
    TMapFormat FReading = TMapFormat::F32;
    std::vector<std::array<bool, WordOrderCount>> FPlausible;
    std::optional<TWordOrder> FMapOrder;
    QString FStatus;
    QPointer<TMBRawReadThr> FWorker;
    QPointer<TMBRequestThr> FRequest;
    QStringList FRequestLines;
};

template <class TWorker>
inline void TRawViewTool::Launch(TWorker* worker, void (TRawViewTool::*done)(TWorker&))
{
    worker->SetOnTerminate([tool = QPointer<TRawViewTool>(this), done](TModbusThr* w) {
        if (tool)
            (tool->*done)(*static_cast<TWorker*>(w));
    });
    emit RunningChanged(true);
    worker->start();
}
