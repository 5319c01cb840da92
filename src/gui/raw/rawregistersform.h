#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TAppSettings;
class TPortActivity;
class TRawRegistersModel;
class TRawViewTool;
class TUserQuestions;

// "Raw registers": a range of holding or input registers of any device on a line, read with the
// line's master whether or not the catalogue knows the device; one holding register written and
// read back; the range saved as the start of a register map; a hand-made request of any
// function and its answer. The raw view tool does the work.
class TRawRegistersForm : public QDialog
{
    Q_OBJECT
public:
    TRawRegistersForm(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                      QWidget* parent = nullptr);

    // The line and the device address to read, and the range the view proposes.
    void SetDevice(int comNumber, int address, int start = 0, bool input = false);
    TRawViewTool& Tool() const { return *FTool; }

protected:
    void reject() override;

private:
    void ReadOrStop();
    void Write();
    void RowChosen();
    void UpdateButtons();
    // The start as data sheets print it, beside the address and kind.
    void ShowModicon();
    void TakeModicon();
    // The hand-made request's box, its Send and its answer.
    QLayout* CreateRequestRow();
    int CurrentRow() const;

    TRawViewTool* FTool;
    TRawRegistersModel* FModel;
    QLabel* FLine;
    QSpinBox* FAddress;
    QComboBox* FKind;
    QComboBox* FReading;
    QComboBox* FMapOrder;
    QSpinBox* FStart;
    QLineEdit* FModicon;
    QSpinBox* FCount;
    QPushButton* FRead;
    QTableView* FTable;
    QLineEdit* FValue;
    QPushButton* FWrite;
    QPushButton* FSave;
    QLineEdit* FPdu;
    QPushButton* FSend;
    QLabel* FAnswer;
    QLabel* FStatus;
};
