#pragma once
#include <QDialog>
#include <memory>

class QListWidget;
class QPlainTextEdit;
class TSysView;

// The serial ports of this machine with what keeps the user from each and how to fix it. Follows
// adapters being plugged in or out; it only looks, so a port in use stays undisturbed.
class TSerialPortCheckForm : public QDialog
{
    Q_OBJECT
public:
    // sys is the view of the system the checks read; the form keeps a live one when null.
    explicit TSerialPortCheckForm(QWidget* parent = nullptr, const TSysView* sys = nullptr);
    ~TSerialPortCheckForm() override;

    void Refresh();

private:
    void ShowAdvice();

    std::unique_ptr<const TSysView> FOwnSys;
    const TSysView* FSys;
    QListWidget* FPorts;
    QPlainTextEdit* FAdvice;
};
