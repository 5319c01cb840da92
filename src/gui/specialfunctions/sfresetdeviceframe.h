#pragma once
#include "gui/specialfunctions/sfcommonframe.h"

class QLabel;

// "Restore Factory Settings": after a warning, unlocks the device's service block and sends the
// reset with its serial number; then the device is read again, so the grid shows its defaults.
class TSF_ResetDeviceFrame : public TSF_CommonFrame
{
    Q_OBJECT
public:
    explicit TSF_ResetDeviceFrame(TSFShared& shared, QWidget* parent = nullptr);

    void InitializeFrame() override;
    void actComPortActiveUpdate(const TGuiState& state) override;
    void actResetDeviceExecute();

    QAction* ResetAction() const { return FResetDevice; }

signals:
    // The reset was taken: the device's registers are to be read again.
    void ReadDeviceRequested();

private:
    QAction* FResetDevice;
    QWidget* FWriteProgress;
};
