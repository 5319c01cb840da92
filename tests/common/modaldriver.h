#pragma once
// Drives the modal dialog that the code under test opens, without letting the test hang on it.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// step runs on the dialog once per round of the event loop until it returns true (done). A dialog
// that does not come up within timeoutMs, or is still open timeoutMs after it came up, fails the
// test and is closed, so the test ends at once instead of waiting for the test runner's timeout.
inline void DriveModal(std::function<bool(QWidget* modal)> step, int timeoutMs = 5000)
{
    struct TDrive
    {
        std::function<bool(QWidget*)> Step;
        QElapsedTimer Clock;
        QPointer<QWidget> Dialog;
        bool Stepping = true;
    };
    auto drive = std::make_shared<TDrive>();
    drive->Step = std::move(step);
    drive->Clock.start();
    // Owned by the application as well, so a timer whose deletion is still pending when the test
    // ends goes with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [drive, timer, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!drive->Dialog) {
            if (!modal) {
                if (drive->Clock.elapsed() > timeoutMs) {
                    ADD_FAILURE() << "no modal dialog came up";
                    timer->deleteLater();
                }
                return;
            }
            drive->Dialog = modal;
            drive->Clock.restart();
        }
        QWidget* dialog = drive->Dialog;
        if (!dialog || !dialog->isVisible()) {
            timer->deleteLater(); // closed: the test goes on
            return;
        }
        if (drive->Stepping && modal == dialog) {
            drive->Stepping = !drive->Step(dialog);
        } else if (drive->Clock.elapsed() > timeoutMs) {
            ADD_FAILURE() << "the modal dialog " << dialog->objectName().toStdString()
                          << " was not closed";
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
            timer->deleteLater();
        }
    });
    timer->start(10);
}
