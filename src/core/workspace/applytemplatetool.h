#pragma once
#include "core/workspace/workspacetool.h"
#include <QPointer>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "core/model/rawvalue.h"

class TAppSettings;
class TDevice;
class TMBDeviceThr;
class TModbusThr;
class TPortActivity;
class TRegister;
class TUserQuestions;

// One device's row in the result of applying a template to many.
struct TApplyResult
{
    enum TOutcome
    {
        aoPending,
        aoWritten, // every value written and read back as written
        aoRefused, // the device refused some values (Detail names them)
        aoDiffers, // written, but read back otherwise (Detail names them)
        aoFailed,  // not read, not kept in a backup, or stopped (Detail says which)
        aoSkipped  // of another type: left alone
    };
    QString Line;
    int Address = 0;
    QString TypeName{};
    QString Name{}; // the one the user gave the device
    QString TagNumber{};
    QString SerialNumber{};
    TOutcome Outcome = aoPending;
    QString Detail{};
};

// Applies a template to every known device of its type on the chosen lines: each device is read,
// its settings are kept in a backup, the template's values are written (its place on the line,
// address, baud rate and data format, stays its own) and read back. Lines are worked in
// parallel, the devices of one line one after the other; devices of other types are listed as
// skipped and left alone, identified only when they never were, so that their rows name them.
class TApplyTemplateTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    TApplyTemplateTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                       QObject* parent = nullptr);
    ~TApplyTemplateTool() override;

    // Starts on the lines (port numbers); false, with the reason told, for a text that names no
    // device type, no device of its type on them, or a line that is busy.
    bool Start(const QString& templateText, const QString& templateName,
               const std::vector<int>& comNumbers);
    // Devices not begun yet are left alone; the one being written ends its step first.
    void Stop();
    bool Running() const { return !FQueues.empty(); }
    const std::vector<TApplyResult>& Results() const { return FResults; }

signals:
    void ResultsChanged();
    void Ended();

private:
    struct TJob
    {
        size_t Row;
        std::shared_ptr<TDevice> Device;
        std::vector<std::pair<TRegister*, TRawValue>> Written{};
        QStringList Refused{};
        bool IdentifyOnly = false; // a skipped device, identified for its serial number
    };
    void Next(int com);
    // Runs the worker on the line's current device; then goes on with its results taken over.
    void Run(int com, TMBDeviceThr* worker, void (TApplyTemplateTool::*then)(int, TJob&));
    void Read(int com, TJob& job);
    void Identified(int com, TJob& job);
    void Write(int com, TJob& job);
    void ReadBack(int com, TJob& job);
    void Check(int com, TJob& job);
    void Finish(int com, TJob& job, TApplyResult::TOutcome outcome, const QString& detail);

    QString FText, FName;
    std::vector<TApplyResult> FResults;
    // The devices still to do, by line; the first is the one being worked on.
    std::map<int, std::deque<TJob>> FQueues;
    bool FStopping = false;
};
