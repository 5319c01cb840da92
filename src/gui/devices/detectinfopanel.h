#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class TDevice;

// The identification panel under the device tree: the serial number, firmware and type from the
// device's identification records, and a picture of its front assembled from its boards. Without
// records it uncovers "(None additional information)". Below, for any device shown: what the bus
// did with it, and "Line health", its own counters through diagnostics.
class TDetectInfoPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TDetectInfoPanel(QWidget* parent = nullptr);

    // Fills the panel from the device; only while no worker of its port writes the records.
    void UpdateDetectDevInfoGUI(const TDevice& device);
    // What the bus did with the device since the window opened; hidden when empty.
    void ShowBusStatistics(const QString& text);
    // The device's answer to "Line health" (see TDiagnostics::ResultLines); hidden when empty.
    void ShowDiagnostics(const QStringList& lines);
    // "Line health" can ask: the device's line is free and no question runs.
    void SetDiagnosticsEnabled(bool enabled);
    void Clear();

signals:
    void DiagnosticsRequested();

private:
    QLabel* image(const char* name, const QPixmap& pixmap, const QString& text);
    void ShowPage(QWidget* page);

    QStackedLayout* FPages;
    QWidget* FNone;
    QWidget* FDetectInfo;
    QLabel* FDevInfo;
    QWidget* FLine;
    QLabel* FBusStatistics;
    QPushButton* FAskDiagnostics;
    QLabel* FDiagnostics;
    QWidget* FPicture;
    QLabel* FPictName;
    QLabel* FPictIn;
    QLabel* FPictOut;
    QLabel* FPictRel;
    QLabel* FIn;
    QLabel* FInNone;
    QLabel* FOut;
    QLabel* FOutNone;
    QLabel* FRel;
    QLabel* FRelNone;
};
