#pragma once
#include "gui/specialfunctions/sfcommonframe.h"
#include "core/specialfunctions/unitsymbol.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class TPhUnitGrid;

// "Physical Unit Editor": one black-and-white 24 x 16 picture per input of the device, drawn on a
// pixel grid, taken from a template or a BMP file, saved as BMP and written into the device.
class TSF_PhUnitEditorFrame : public TSF_CommonFrame
{
    Q_OBJECT
public:
    static constexpr int PictureCount = 16;

    explicit TSF_PhUnitEditorFrame(TSFShared& shared, QWidget* parent = nullptr);

    void InitializeFrame() override;
    void actComPortActiveUpdate(const TGuiState& state) override;

    // The picture of the selected input (none selected: the first).
    const TUnitPicture& Picture() const { return FPictures[size_t(PictureIndex())]; }
    // The preview bitmap: what is saved to a file.
    QImage Preview() const;

    void actClearPictureExecute();
    void actOpenPictureExecute();
    void actSavePictureAsExecute();
    void actWriteToDeviceExecute();

private:
    QWidget* CreatePictureGroup();
    QWidget* CreateImportGroup();
    QWidget* CreateExportGroup();
    int PictureIndex() const;
    // Takes a bitmap into the selected input's picture by the black-and-white rule.
    void SetFromBitmap(const TBitmap& bitmap);
    // The picture changed: the grid and the preview show it. A change by hand, a file or a
    // cleared picture no longer is the chosen template.
    void PictureChanged(bool keepTemplate = false);

    std::array<TUnitPicture, PictureCount> FPictures{};
    std::vector<TUnitTemplate> FTemplates;
    TPhUnitGrid* FGrid;
    QComboBox* FInput;
    QLabel* FPreview;
    QLabel* FCellX;
    QLabel* FCellY;
    QComboBox* FTemplateUnits;
    QWidget* FWriteProgress;
    QAction* FClearPicture;
    QAction* FOpenPicture;
    QAction* FReadFromDevice;
    QAction* FSavePictureAs;
    QAction* FWriteToDevice;
};
