#pragma once
#include "core/workers/sweepdevices.h"

#include "core/workspace/workspacetool.h"
#include <QPointer>
#include <memory>

class TAppSettings;
class TComPortItem;
class TMBDeviceThr;
class TPortActivity;
class TUserQuestions;

// The work behind "Search all line settings...": sweeps one serial port through the line
// settings for devices that answer at other settings than the port's, collects what answers
// where, and from a device found brings device and line together: the device follows the line
// (its baud-rate and data-format registers written through its type, after the user agreed) or
// the port follows the device. The sweep itself writes nothing.
class TSweepTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    TSweepTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
               QObject* parent = nullptr);
    ~TSweepTool() override;

    // Sweeps the port at the given rates and formats (empty: all of them) over the detection's
    // address range. False, with the reason told, for a network line, a port not in the list or
    // one a worker holds.
    bool Start(int comNumber, const std::vector<quint32>& bauds,
               const std::vector<TComDataFormat>& formats);
    // Ends the sweep at its next probe.
    void Stop();
    bool Running() const { return !FSweep.isNull(); }
    // The port of the last sweep.
    int ComNumber() const { return FComNumber; }
    const std::vector<TSweepFinding>& Findings() const { return FFindings; }

    // A device found at another setting than its port's, while nothing works on the port.
    bool CanFollow(int index) const;
    // Writes the device's baud rate and data format so that it answers at its port's setting.
    void DeviceFollowsLine(int index);
    // The port takes the setting the device answers at, and the device joins its devices.
    void PortFollowsDevice(int index);

signals:
    void Started(int comNumber, qint64 plannedMs);
    void Progress(const QString& setting, double percent, qint64 msLeft);
    void FindingsChanged();
    void Ended(bool complete);
    // The port's settings or devices changed.
    void PortChanged(TComPortItem& port);

private:
    TComPortItem* Port() const;
    void FollowEnded(TMBDeviceThr& worker, int index);
    // Reads the followed device's line registers at a setting: the line's first, then its old.
    void LookForFollower(int index, const TLineSetting& at);
    void FollowerLooked(TMBDeviceThr& worker, int index, const TLineSetting& at);

    int FComNumber = 0;
    std::vector<TSweepFinding> FFindings;
    QPointer<TMBSweepThr> FSweep;
    // The device as it answers now, on a copy of its port at that setting, while it is moved.
    std::unique_ptr<TComPortItem> FFollowPort;
};
