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
class TListenTool;
class TUserQuestions;

class TTrafficFrame : public QWidget
{
    Q_OBJECT
public:
    // Shows the frames that model holds; listening is offered on the serial ports of ports,
    // through the listen tool.
    TTrafficFrame(TTrafficModel& model, TComPorts& ports, TListenTool& listen,
                  TUserQuestions& questions, QWidget* parent = nullptr);

    TTrafficModel& Model() const { return FModel; }

signals:
    void StatusMessage(const QString& text);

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
    TListenTool& FListenTool;
    TUserQuestions& FQuestions;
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
