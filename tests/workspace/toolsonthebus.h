#pragma once
// The workspace tools on a simulated bus, without a window: the panel meter (UMX-200, with its
// identification; it refuses writes to its "Note" at 61h) and the controller (TRC-20) on COM1,
// the converter (CLC-4) on COM2. The tools' questions are answered from a script.
#include "core/app/appsettings.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "qtapp.h"
#include "scriptedquestions.h"
#include "simline.h"
#include "waitfor.h"
#include "core/workers/modbusthr.h"
#include "core/workers/portactivity.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

inline QByteArray toolsScenario()
{
    const QString types =
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return QStringLiteral(R"({"typesDb": "%1", "ports": [
        {"com": 1, "devices": [
          {"address": 1, "mbid": "0x00C8", "ident": {"deviceName": "KVC8", "serialHi": "0x0021", "serialLo": "0x0457"},
           "readOnly": [97], "refuseReadOnlyWrites": true},
          {"address": 7, "mbid": "0x0120"}]},
        {"com": 2, "devices": [{"address": 3, "mbid": "0x0301"}]}]})")
        .arg(types)
        .toUtf8();
}

class ToolsOnTheBus : public ::testing::Test
{
protected:
    ToolsOnTheBus() : ToolsOnTheBus(toolsScenario()) {}
    // The same on another bus.
    explicit ToolsOnTheBus(const QByteArray& scenario) : Line(scenario.constData())
    {
        TestApp();
        EXPECT_TRUE(Line.AddProgramFiles());
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        SetAppSettings(Settings.get());
        Settings->LoadSettings();
        Settings->DetectAddrFrom = 1;
        Settings->DetectAddrTo = 9;
        Settings->QuickDevicesDetection = true;
        Settings->QDDTimeout = 60;
        Settings->ReaddressPause = 20;
        for (int i = 0; i < Settings->COMPorts().Count(); ++i)
            Settings->COMPorts().Items(i).Timeout = 200;
    }
    ~ToolsOnTheBus() override
    {
        TMBThreads::Instance().StopAll(30000);
        SetAppSettings(nullptr);
    }

    TComPortItem& port(int com) const
    {
        TComPorts& ports = Settings->COMPorts();
        return ports.Items(ports.IndexByNumber(com));
    }
    // The port's device of that address, as detection would have left it.
    std::shared_ptr<TDevice> known(int com, int address, const char* mbid)
    {
        port(com).SetDetectedDevices(
            QStringLiteral("%1=$%2").arg(address).arg(QLatin1String(mbid)));
        TDevices& devices = port(com).Devices();
        EXPECT_EQ(devices.Count(), 1);
        return devices.Shared(0);
    }
    // No worker runs and every end handler has run.
    bool idle(int ms = 30000)
    {
        return WaitFor(
            [this] { return TMBThreads::Instance().Count() == 0 && Ports.BusyPorts().isEmpty(); },
            ms);
    }
    quint16 simRegister(int com, size_t index, quint16 address)
    {
        quint16 value = 0xDEAD;
        Line.Bus().WithDevice(com, index,
                              [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }

    SimLine Line;
    std::unique_ptr<TAppSettings> Settings;
    TPortActivity Ports{TMBThreads::Instance()};
    ScriptedQuestions Questions;
};
