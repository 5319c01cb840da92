#pragma once
#include <QWidget>

class QCheckBox;
class QTableView;
class TEventLogModel;

// The event log at the bottom of the main window: a heading, "Autoscroll" and the list of
// entries, which follows the newest entry while "Autoscroll" is checked.
class TEventsLogFrame : public QWidget
{
    Q_OBJECT
public:
    TEventsLogFrame(TEventLogModel& model, QWidget* parent = nullptr);

    QTableView* List() const { return FList; }
    QCheckBox* Autoscroll() const { return FAutoscroll; }

private:
    QTableView* FList;
    QCheckBox* FAutoscroll;
};
