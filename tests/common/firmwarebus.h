#pragma once
// A simulated bus in a program folder that holds the build's master library, loader library and
// demo catalogue, as an installation would.
#include "simline.h"

#include <QDir>
#include <QFile>
#include <string>

// Port COM1 with the devices, and COM2 with its own when there are any.
inline std::string FirmwareScenario(const std::string& devices, const std::string& com2Devices = "")
{
    const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return std::string(R"({"typesDb": ")") + types.toStdString() +
           R"(", "ports": [{"com": 1, "devices": [)" + devices + "]}" +
           (com2Devices.empty() ? "" : R"(, {"com": 2, "devices": [)" + com2Devices + "]}") + "]}";
}

class FirmwareBus : public SimLine
{
public:
    explicit FirmwareBus(const std::string& devices, const std::string& com2Devices = "")
        : SimLine(FirmwareScenario(devices, com2Devices).c_str())
    {
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        QDir(Home().Path()).mkdir(QStringLiteral("Firmwares"));
        for (const char* file : {"libmbmaster.so", "Firmwares/libbootpack.so"})
            QFile::link(bin.filePath(QLatin1String(file)), Home().File(QLatin1String(file)));
        QFile::copy(bin.filePath(QStringLiteral("types.db")), Home().File(QStringLiteral("types.db")));
    }

    // Runs fn on a device of the bus (the first of COM1 unless told) while it stands still.
    template <typename Fn> void Device(Fn fn, int com = 1, size_t index = 0)
    {
        Bus().WithDevice(com, index, fn);
    }
};

// A UMX-200 of the demo catalogue whose name selects the demo image 1.10 (b.7); it runs 1.02.
// extra: more members of the device object.
inline std::string Umx200Device(const char* extra = "", int baud = 19200)
{
    return std::string(R"({"address": 2, "mbid": "0x00C8", "baud": )") + std::to_string(baud) + R"(,
        "ident": {"deviceName": "KVC8", "softMajor": 1, "softMinor": "0x02", "softBuild": 3,
                  "bootloader": "BL2561", "bootMajor": 2})" +
           extra + "}";
}
