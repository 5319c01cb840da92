#pragma once
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QTableView;
class TCompareTool;
class TDevice;
class TDifferencesModel;

// Beside the register grid: the shown device compared with a template file, its type's
// defaults or another device of its type, as a list of the settings that differ.
class TCompareFrame : public QWidget
{
    Q_OBJECT
public:
    TCompareFrame(TCompareTool& tool, QWidget* parent = nullptr);

    void SetDevice(const std::shared_ptr<TDevice>& device);

private:
    void FillDevices();

    TCompareTool& FTool;
    TDifferencesModel* FModel;
    QLabel* FSource;
    QComboBox* FDevices;
    QTableView* FList;
};
