#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class TAppSettings;
class TComPortItem;
class TPortActivity;
class TSweepFindingsModel;
class TSweepTool;
class TUserQuestions;

// "Search all line settings...": the rates and formats to try, the search's progress with the
// setting being tried and the time left, the list of what answered, and the two ways of bringing
// a device found and its port together. The sweep tool does the work.
class TSweepForm : public QDialog
{
    Q_OBJECT
public:
    TSweepForm(int comNumber, TAppSettings& settings, TPortActivity& ports,
               TUserQuestions& questions, QWidget* parent = nullptr);

    TSweepTool& Tool() const { return *FTool; }

signals:
    // The port's settings or devices changed: the device tree shows them anew.
    void PortChanged(TComPortItem& port);

protected:
    void reject() override;

private:
    void StartOrStop();
    void UpdateButtons();
    int CurrentRow() const;

    int FComNumber;
    TSweepTool* FTool;
    TSweepFindingsModel* FModel;
    QListWidget* FBauds;
    QListWidget* FFormats;
    QPushButton* FStart;
    QProgressBar* FProgress;
    QLabel* FSetting;
    QTableView* FFindings;
    QPushButton* FDeviceFollows;
    QPushButton* FPortFollows;
};
