#pragma once
// The traffic panel beside the event log: every frame on the bus, filtered by line, address and
// outcome, with the statistics of what the filter shows, pause, clear and save.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableView;
class TBusCapture;
class TTrafficFilter;
class TTrafficModel;
class TUserQuestions;

class TTrafficFrame : public QWidget
{
    Q_OBJECT
public:
    TTrafficFrame(TBusCapture& capture, TUserQuestions& questions, QWidget* parent = nullptr);

    TTrafficModel& Model() const { return *FModel; }

private:
    void Save();
    void ShowStatistics();
    void UpdateLines();

    TUserQuestions& FQuestions;
    TTrafficModel* FModel;
    TTrafficFilter* FFilter;
    QTableView* FList;
    QComboBox* FLine;
    QSpinBox* FAddress;
    QComboBox* FKind;
    QCheckBox* FAutoscroll;
    QLabel* FStatistics;
};
