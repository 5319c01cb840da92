#pragma once
// The traffic panel beside the event log: every frame on the bus, filtered by line, address and
// outcome, with the statistics of what the filter shows, pause, clear and save.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QTableView;
class TComPorts;
class TTrafficFilter;
class TTrafficModel;
class TUserQuestions;

class TTrafficFrame : public QWidget
{
    Q_OBJECT
public:
    // Shows the frames that model holds; listening is offered on the serial ports of ports.
    TTrafficFrame(TTrafficModel& model, TComPorts& ports, TUserQuestions& questions,
                  QWidget* parent = nullptr);

    TTrafficModel& Model() const { return FModel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Save();
    // Starts listening to the port chosen in the listen box, or stops the listening that runs.
    void ToggleListening();
    void UpdateListenPorts();
    void ShowStatistics();
    void UpdateLines();

    TTrafficModel& FModel;
    TComPorts& FPorts;
    TUserQuestions& FQuestions;
    int FListening = -1; // the COM number listened to, -1 when none
    TTrafficFilter* FFilter;
    QTableView* FList;
    QComboBox* FLine;
    QSpinBox* FAddress;
    QComboBox* FKind;
    QCheckBox* FAutoscroll;
    QLabel* FStatistics;
    QComboBox* FListenPort;
    QPushButton* FListen;
};
