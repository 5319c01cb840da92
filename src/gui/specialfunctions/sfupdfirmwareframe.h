#pragma once
#include "bootpack.h"
#include "gui/specialfunctions/sfcommonframe.h"

class QLabel;

// "Update Firmware": the device's firmware version beside the one its loader library offers, and
// the upload, after which the device is identified again and its new version shown.
class TSF_UpdFirmwareFrame : public TSF_CommonFrame
{
    Q_OBJECT
public:
    explicit TSF_UpdFirmwareFrame(TSFShared& shared, QWidget* parent = nullptr);

    void InitializeFrame() override;
    void actComPortActiveUpdate(const TGuiState& state) override;
    void actUploadExecute();

    QAction* UploadAction() const { return FUpload; }

signals:
    // The device was identified again after an update.
    void DeviceChanged(TDevice* device);

private:
    // The image the device's loader library offers for it; why there is none otherwise.
    void LookUpAvailableVersion(const TDevice& device);
    // The upload makes sense: an image that differs from the device's firmware.
    bool UploadOffered(const TDevice& device) const;
    void UpdateThrTerminate(const std::shared_ptr<TDevice>& device, int result);
    void Reidentify(const std::shared_ptr<TDevice>& device);

    QAction* FUpload;
    QLabel* FDeviceVersion;
    QLabel* FAvailableVersion;
    QLabel* FImage;
    QWidget* FUploadProgress;
    TProgInfoR FLastProgInfoR{};
    QString FUnavailableReason;
};
