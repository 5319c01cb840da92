#pragma once
#include "core/modbus/linesetting.h"
#include "core/workers/modbusthr.h"

#include <QMetaType>
#include <QMutex>

// What a sweep met at one address and one setting.
struct TSweepFinding
{
    enum TKind
    {
        fkDevice, // a valid answer: a device works at this setting
        fkNoise   // bytes came that made no valid answer: something answers at another setting
    };
    TKind Kind = fkDevice;
    int Address = 0;
    TLineSetting Setting;
    quint16 MBID = 0;
    QString TypeName{};
    QString SerialNumber{};
    QString Firmware{};
    // The address answers validly at another setting of the sweep as well.
    bool AtTwoSettings = false;
};
Q_DECLARE_METATYPE(TSweepFinding)

// Flags the devices whose address answered validly at more than one setting.
void FlagAddressesAtTwoSettings(std::vector<TSweepFinding>& findings);

// Searches a serial port for devices at any line setting: at each setting of the list, in its
// order, it asks every address of the range for its identifier, with a wait that fits the
// setting's speed and no repeats, and identifies each device that answers. It writes nothing:
// neither the devices nor the port's settings change.
class TMBSweepThr : public TModbusThr
{
    Q_OBJECT
public:
    TMBSweepThr(TComPortItem* AComPort, std::vector<TLineSetting> ASettings, int AFrom, int ATo,
                int AAnswerAllowanceMs);

    const std::vector<TLineSetting>& Settings() const { return FSettings; }
    // What was met so far, in the order met; may be read while the sweep runs.
    std::vector<TSweepFinding> Findings() const;
    // Every setting was swept: the worker was not stopped and the port could be opened.
    bool Complete() const { return FComplete.load(); }
    // The longest the whole sweep waits for silence (ms): every probe unanswered.
    qint64 PlannedMs() const;

signals:
    // At each setting and after each address: the setting being tried, the part done (percent)
    // and the time the rest takes at most (ms).
    void Progress(TLineSetting setting, double percent, qint64 msLeft);
    void Found(TSweepFinding finding);

protected:
    void Execute() override;

private:
    void Identify(TSweepFinding& finding, quint16 mbid);

    const std::vector<TLineSetting> FSettings;
    const int FFrom, FTo, FAllowanceMs;
    mutable QMutex FLock;
    std::vector<TSweepFinding> FFindings;
    std::atomic<bool> FComplete{false};
};
