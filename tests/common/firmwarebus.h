#pragma once
// A simulated bus in a program folder that holds the build's master library, loader library and
// demo catalogue, as an installation would.
#include "simline.h"

#include <QDir>
#include <QFile>
#include <string>

inline std::string FirmwareScenario(const std::string& devices)
{
    const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return std::string(R"({"typesDb": ")") + types.toStdString() + R"(", "ports": [{"com": 1, "devices": [)" +
           devices + "]}]}";
}

class FirmwareBus : public SimLine
{
public:
    explicit FirmwareBus(const std::string& devices) : SimLine(FirmwareScenario(devices).c_str())
    {
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        QDir(Home().Path()).mkdir(QStringLiteral("Firmwares"));
        for (const char* file : {"libmbmaster.so", "Firmwares/libbootpack.so"})
            QFile::link(bin.filePath(QLatin1String(file)), Home().File(QLatin1String(file)));
        QFile::copy(bin.filePath(QStringLiteral("types.db")), Home().File(QStringLiteral("types.db")));
    }

    // Runs fn on the first device of the bus while it stands still.
    template <typename Fn> void Device(Fn fn) { Bus().WithDevice(1, 0, fn); }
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
