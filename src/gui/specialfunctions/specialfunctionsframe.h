#pragma once
#include "gui/specialfunctions/sfcommonframe.h"

#include <QList>

class QStackedLayout;
class QVBoxLayout;
class TCategoryPanel;

// The "Special functions" page: one folding panel per function the selected device's type
// lists, in the order of its list; functions this program does not know are left out.
class TSpecialFunctionsFrame : public QWidget
{
    Q_OBJECT
public:
    TSpecialFunctionsFrame(TAppSettings& settings, TActionStateController& actions,
                           TUserQuestions& questions, QWidget* parent = nullptr);
    ~TSpecialFunctionsFrame() override;

    std::shared_ptr<TDevice> DeviceSelected() const { return FShared.Device; }
    // Shows the panels of the device's functions, each frame filled for it. No device hides
    // them; the frames keep the device they had.
    void SetDeviceSelected(const std::shared_ptr<TDevice>& device);
    void ClearDevice() { SetDeviceSelected(nullptr); }

    // The panels shown, from the top.
    QList<TCategoryPanel*> ShownPanels() const;

signals:
    // A function changed the device's settings: its registers are to be read again.
    void ReadDeviceRequested();
    // A function identified the device again.
    void DeviceChanged(TDevice* device);

private:
    void AddPanel(int id, const char* name, const QString& caption, TSF_CommonFrame* frame);
    TCategoryPanel* PanelOf(int id) const;

    TSFShared FShared;
    QStackedLayout* FPages;
    QWidget* FPanelGroup;
    QVBoxLayout* FPanels;
};
