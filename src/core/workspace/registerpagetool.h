#pragma once
#include "core/model/rawvalue.h"
#include "core/model/template.h"
#include "core/workspace/workspacetool.h"
#include <memory>
#include <vector>

class TAppSettings;
class TComPortItem;
class TDevice;
class TMBDeviceThr;
class TPortActivity;
class TRegister;
class TUserQuestions;

// The work behind the "Registers" page: reads and writes the shown device (all registers or the
// changed ones, with the read that follows a write), tries a register with dependents on the
// device (the logic test), undoes edits and keeps the values in templates. After a write it takes
// the device to its new address and asks whether the port follows a new baud rate. Work waits
// for the device's port when a worker holds it; questions are asked outside the workers' end
// handlers.
class TRegisterPageTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    TRegisterPageTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                      QObject* parent = nullptr);

    // The names of the questions the page asks, for a front end that has their answers already.
    static constexpr const char* WriteWarningName = "WriteWarningDlg";
    static constexpr const char* TestWarningName = "TestWarningDlg";
    static constexpr const char* BaudQuestionName = "BaudQuestionDlg";

    // A register and the value a write sent to it.
    struct TWrittenValue
    {
        TRegister* Reg = nullptr;
        TRawValue Value{};
    };

    // The device shown: read now unless its values were read before (or readFirst is false).
    void ShowDevice(const std::shared_ptr<TDevice>& device, bool readFirst = true);
    void ClearDevice();
    std::shared_ptr<TDevice> Device() const { return FDevice; }
    // A worker holds the shown device's port.
    bool PortBusy() const;
    // Where the read and the write show their progress bars.
    void SetProgressPlaces(QObject* read, QObject* write);

    // The work of the page is not over: a worker holds the port, or a read, a logic test or a
    // question that follows is yet to come.
    bool Working() const;

    void Read();
    // How many registers the last full read could not read.
    int Unread() const { return FUnread; }
    // The changed values only or every value the device takes, as the settings say when not
    // told.
    void Write();
    void Write(bool changedOnly);
    // Whether a write would send anything.
    bool HasValuesToWrite(bool changedOnly) const;
    // The values the device did not take in the last write (they stay edits).
    const std::vector<TWrittenValue>& Unwritten() const { return FUnwritten; }
    // The values of the last write that the read following it found otherwise on the device.
    const std::vector<TWrittenValue>& ReadBackDiffers() const { return FReadBackDiffers; }
    void Undo(TRegister& reg);
    void UndoAll();
    // The user edited a register: values that depend on it change, and a register with
    // dependents is tried on the device.
    void RegisterEdited(TRegister& reg);

    // What loading a template came to.
    struct TTemplateLoad
    {
        TTemplate::TLoadResult Result = TTemplate::lrLoaded;
        // The file that keeps the device's settings from before the template; empty when none
        // was kept.
        QString Backup{};
        // Why the settings could not be kept; then the device's values stay as they were.
        QString Error{};
    };

    // Loads a template's values into the device (nothing is written): the file given, or the
    // one the user chooses. The device's settings are kept first.
    void OpenTemplate(const QString& file = QString());
    // The template's text (from the file named) as edits of the shown device, nothing written;
    // with keepBackup the settings are kept first, the backup holding every value the template
    // changes. Throws what reading the template's text throws.
    TTemplateLoad LoadTemplate(const QString& text, const QString& fileName, bool keepBackup);
    void SaveTemplateAs();
    // The device's values in a template file: why it could not be saved, empty when it was.
    QString SaveTemplate(const QString& path);

signals:
    void WorkStarted();
    // A worker's results are about to change the shown device's values.
    void ResultsComing();
    // The values shown changed; with registersNew, the register list too (its first read).
    void ValuesChanged(bool registersNew = false);
    void WorkEnded();
    // A worker's results changed the device's address, tag number or identification.
    void DeviceChanged(TDevice* device);
    // The port follows a new baud rate.
    void PortChanged(TComPortItem* port);

private:
    void StartLogicTest(TRegister* reg);
    void Start(TMBDeviceThr* worker);
    void WorkerEnded(TMBDeviceThr& worker, const std::shared_ptr<TDevice>& shared);
    void ForgetWrite();
    void CheckReadBack();
    void AskPortFollowsBaudrate(const std::shared_ptr<TDevice>& device, quint32 newBaudrate);
    void PortFreed(int comNumber);
    int ComNumber() const;
    bool CanWork() const;
    bool Shows(const TRegister* reg) const;

    std::shared_ptr<TDevice> FDevice;
    QObject* FReadProgress = nullptr;
    QObject* FWriteProgress = nullptr;
    // After a write: the full read waits for the port.
    bool FReadWhenFree = false;
    bool FQuestionPending = false; // a question after a worker is yet to be asked
    // A logic test waits for the port.
    TRegister* FPendingTest = nullptr;
    // Edits whose logic test starts once the edit has closed.
    int FTestsComing = 0;
    int FUnread = 0;
    // What the last write sent, until the read that follows it.
    std::vector<TWrittenValue> FWritten;
    std::vector<TWrittenValue> FUnwritten;
    std::vector<TWrittenValue> FReadBackDiffers;
};
