#pragma once
#include <QWidget>

class QLabel;
class QStackedLayout;
class TDevice;

// The identification panel under the device tree: the serial number, firmware and type from the
// device's identification records, and a picture of its front assembled from its boards. Without
// records it uncovers "(None additional information)".
class TDetectInfoPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TDetectInfoPanel(QWidget* parent = nullptr);

    // Fills the panel from the device; only while no worker of its port writes the records.
    void UpdateDetectDevInfoGUI(const TDevice& device);
    // What the bus did with the device since the window opened; hidden when empty.
    void ShowBusStatistics(const QString& text);
    void Clear();

private:
    QLabel* image(const char* name, const QPixmap& pixmap, const QString& text);

    QStackedLayout* FPages;
    QWidget* FNone;
    QWidget* FDetectInfo;
    QLabel* FDevInfo;
    QLabel* FBusStatistics;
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
