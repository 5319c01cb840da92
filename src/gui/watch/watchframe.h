#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class TActionStateController;
class TAppSettings;
class TDevice;
class TRegister;
class TTrendPlot;
class TUserQuestions;
class TWatchTool;

// The live values pane: the period, pause and stop, the trend plot with its zoom and markers,
// each register's last, smallest, largest and mean value, and the exports (values as CSV, plot
// as PNG). The watch tool does the work.
class TWatchFrame : public QWidget
{
    Q_OBJECT
public:
    TWatchFrame(TAppSettings& settings, TActionStateController& actions,
                TUserQuestions& questions, QWidget* parent = nullptr);

    // Watches those registers of the device, at the period set.
    void Watch(const std::shared_ptr<TDevice>& device, const std::vector<TRegister*>& regs);
    TWatchTool* Tool() const { return FTool; }
    TTrendPlot* Plot() const { return FPlot; }
    // What the plot's picture says above it: the device with what tells it apart, its line and
    // address; when the values kept begin and end.
    QStringList PictureCaption() const;

signals:
    void StatusMessage(const QString& text);

private:
    void Started();
    void RowAdded();
    void Refresh();
    void ShowState();
    void ExportPng();

    TUserQuestions& FQuestions;
    TWatchTool* FTool;
    TTrendPlot* FPlot;
    QSpinBox* FPeriod;
    QPushButton* FPause;
    QPushButton* FStop;
    QCheckBox* FMarkers;
    QPushButton* FZoomReset;
    QPushButton* FCsv;
    QPushButton* FPng;
    QLabel* FState;
    QTableWidget* FStats;
    // Rounds may come every 10 ms; the plot and the table are drawn at most every RedrawMs.
    QTimer* FRedraw;
    QElapsedTimer FLastRedraw;
};
