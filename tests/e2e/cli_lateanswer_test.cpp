// quillon-cli read of a device that answers after the line's timeout, on a serial port and behind
// a serial device server: each value it shows is the device's own or marked failed, never one
// taken from the answer to another request.
#include "core/app/appsettings.h"
#include "clirun.h"
#include "devsim.h"
#include "programcatalogue.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(CliLateAnswers, ReadShowsOnlyTheDevicesOwnValues)
{
    TestHome home;
    const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
    const QString types = bin.filePath(QStringLiteral("types.db"));
    const QString device = QStringLiteral(R"({"address": 1, "mbid": "0x00C8", "baud": 9600,
                    "registers": {"0x01": 2317, "0x03": 1, "0x10": 2, "0x12": 15}})");
    DevSim bus(ParseScenario(QStringLiteral(R"({"typesDb": "%1", "ports": [
                   {"com": 1, "devices": [%2]}, {"tcp": 0, "framing": "rtu", "com": 2, "devices": [%2]}]})")
                                 .arg(types, device)
                                 .toUtf8(),
                             home.Path()),
               home.Path());
    ASSERT_TRUE(linkProgramFiles(home.Path()));
    setQuickDetectionTimeout();
    const QString url = bus.NetworkUrls().value(0);
    {
        // Each line waits 200 ms for an answer and keeps its 3 repeats.
        TAppSettings settings(ProgramCatalogue());
        settings.LoadSettings();
        TComPorts& ports = settings.COMPorts();
        ASSERT_GE(ports.IndexByNumber(1), 0);
        ports.Items(ports.IndexByNumber(1)).Timeout = 200;
        ports.AddNetworkLine(url).Timeout = 200;
        ASSERT_TRUE(settings.SaveSettings());
    }
    for (const auto& [port, com] : {std::pair{QStringLiteral("COM1"), 1}, std::pair{url, 2}}) {
        SCOPED_TRACE(port.toStdString());
        ASSERT_EQ(cli({"detect", "--port", port, "--quick", "--range", "1-1"}, home.Path()).code,
                  0);

        // The device now answers after 300 ms: each answer comes once its request's time has run
        // out, while the repeat of that request waits.
        bus.WithDevice(com, 0, [](SimDevice& d) { d.Faults().DelayMs = 300; });
        const CliRun read = cli({"read", "--port", port, "--addr", "1", "--json"}, home.Path());
        EXPECT_EQ(read.code, 0) << read.err.toStdString();
        const QJsonArray registers = QJsonDocument::fromJson(read.out.toUtf8()).array();
        ASSERT_FALSE(registers.isEmpty()) << read.err.toStdString();
        // Every value read is the device's own; the ones the scenario set must all have been read.
        int seeded = 0;
        for (const auto& item : registers) {
            const QJsonObject r = item.toObject();
            const quint16 address =
                quint16(r.value(QStringLiteral("address")).toString().toUShort(nullptr, 16));
            const bool isSeeded =
                address == 0x01 || address == 0x03 || address == 0x10 || address == 0x12;
            const std::string name = r.value(QStringLiteral("name")).toString().toStdString();
            if (r.value(QStringLiteral("status")).toInt() != 4) {
                EXPECT_FALSE(isSeeded) << name << " was not read";
                continue;
            }
            if (!r.value(QStringLiteral("mask")).toString().isEmpty())
                continue;
            bool isNumber = false;
            const int raw = r.value(QStringLiteral("raw")).toString().toInt(&isNumber);
            if (!isNumber)
                continue;
            quint16 own = 0;
            bus.WithDevice(com, 0,
                           [&](SimDevice& d) { own = d.Register(address).value_or(0xDEAD); });
            EXPECT_EQ(quint16(raw), own) << name;
            seeded += isSeeded;
        }
        EXPECT_EQ(seeded, 4) << read.out.toStdString();
    }
}
