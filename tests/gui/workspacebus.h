#pragma once
// The main window on a simulated bus with the demo devices: the panel meter (UMX-200, with its
// identification; it refuses writes to its "Note" at 61h) and the controller (TRC-20) on COM1,
// the converter (CLC-4) and the repeater (RSG-1) on COM2, with a meter there that a scan misses
// (set to 19200 8E1, the line being at 9600 8N1); and a second panel meter at address 5
// behind a serial device server (RTU frames over TCP), which the settings do not know yet.
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "simline.h"
#include "gui/devices/devicetreemodel.h"
#include "gui/devices/registerstreeframe.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

inline QByteArray scenario()
{
    const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return QStringLiteral(R"({"typesDb": "%1", "ports": [
        {"com": 1, "devices": [
          {"address": 1, "mbid": "0x00C8", "ident": {"deviceName": "KVC8", "serialHi": "0x0021", "serialLo": "0x0457"},
           "readOnly": [97], "refuseReadOnlyWrites": true},
          {"address": 7, "mbid": "0x0120"}]},
        {"com": 2, "devices": [{"address": 3, "mbid": "0x0301"}, {"address": 12, "mbid": "0x0400"},
                               {"address": 9, "mbid": "0x00C8", "baud": 19200, "format": "8E1"}]},
        {"tcp": 0, "framing": "rtu", "com": 9, "devices": [
          {"address": 5, "mbid": "0x00C8", "ident": {"deviceName": "KVC8", "serialHi": "0x0021", "serialLo": "0x0458"}}]}]})")
        .arg(types)
        .toUtf8();
}

class WorkspaceOnTheBus : public ::testing::Test
{
protected:
    WorkspaceOnTheBus() : WorkspaceOnTheBus(scenario()) {}
    // The same window on another bus.
    explicit WorkspaceOnTheBus(const QByteArray& scenarioJson) : Line(scenarioJson.constData())
    {
        EXPECT_TRUE(Line.AddProgramFiles());
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        SetAppSettings(Settings.get());
        Settings->LoadSettings();
        Settings->DetectAddrFrom = 1;
        Settings->DetectAddrTo = 15;
        Settings->QuickDevicesDetection = true;
        Settings->QDDTimeout = 60;
        Settings->ReaddressPause = 20;
        for (int i = 0; i < Settings->COMPorts().Count(); ++i)
            Settings->COMPorts().Items(i).Timeout = 200;
        Form = std::make_unique<TMainForm>(*Settings, Log, Presenter);
        Form->show();
        Frame = Form->Workspace();
        Model = Frame->DevicesModel();
    }
    ~WorkspaceOnTheBus() override
    {
        TMBThreads::Instance().StopAll(30000);
        Form.reset();
        SetAppSettings(nullptr);
    }

    // Every worker started has ended and its end handler has run.
    bool idle(int ms = 60000)
    {
        return QTest::qWaitFor([this] { return Busy.count() == Freed.count() && TMBThreads::Instance().Count() == 0; },
                               ms);
    }
    // One of the window's actions, by its name.
    QAction* action(const char* name) const
    {
        auto* found = Form->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QModelIndex port(int com) const { return Model->PortIndex(com); }
    QStringList rows(int com) const
    {
        QStringList texts;
        const QModelIndex p = port(com);
        for (int r = 0; r < Model->rowCount(p); ++r)
            texts << Model->index(r, 0, p).data().toString() + QLatin1Char('@') + Model->index(r, 1, p).data().toString();
        return texts;
    }
    QModelIndex device(int com, int row) const { return Model->index(row, 0, port(com)); }
    // A register of the simulated device (by its place in the scenario's port list).
    quint16 simRegister(int com, size_t index, quint16 address)
    {
        quint16 value = 0xDEAD;
        Line.Bus().WithDevice(com, index, [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }
    // Selects the device and waits until it is identified and its registers are read.
    void select(int com, int row)
    {
        QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);
        Frame->DevicesTree()->setCurrentIndex(device(com, row));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 20000));
        ASSERT_TRUE(idle());
    }
    QString panelText() const { return Frame->findChild<QLabel*>(QStringLiteral("lblDetDevInfo"))->text(); }
    bool panelShown() const
    {
        auto* info = Frame->findChild<QWidget*>(QStringLiteral("pnlDetectInfo"));
        return info->isVisibleTo(Frame);
    }

    SimLine Line;
    QSignalSpy Busy{&TMBThreads::Instance(), &TMBThreads::PortBusy};
    QSignalSpy Freed{&TMBThreads::Instance(), &TMBThreads::PortFreed};
    std::unique_ptr<TAppSettings> Settings;
    ScriptedQuestions LogQuestions;
    TGuiEventLog Log{LogQuestions};
    // Answers the window's questions; a question not scripted fails the test.
    ScriptedPresenter Presenter;
    std::unique_ptr<TMainForm> Form;
    TRegistersTreeFrame* Frame = nullptr;
    TDeviceTreeModel* Model = nullptr;
};

