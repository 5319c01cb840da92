#pragma once
// A simulated bus in a fresh program folder, and masters of our library on its ports.
#include "devsim.h"
#include "mbmaster.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <memory>

class SimLine
{
public:
    explicit SimLine(const char* scenarioJson)
        : FBus(ParseScenario(QByteArray(scenarioJson), FHome.Path()), FHome.Path())
    {
    }
    ~SimLine()
    {
        if (Master)
            closeMBmaster(&Master);
    }
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    // Opens port COM<com> with short timeouts so that faults cost little time.
    bool Open(int com = 1, int baud = 9600, int format = 0, int timeoutMs = 150, int repeats = 0)
    {
        if (openMBmaster(&Master, FBus.PortPath(com).toLocal8Bit().constData()) != 1)
            return false;
        return setMBformatAndSpeed(Master, baud, format) == 0 &&
               setMBtimeouts(Master, timeoutMs) == 0 && setMBnoRetry(Master, repeats) == 0;
    }

    // The build's master library and catalogue in the program folder, as the program finds them
    // there (the catalogue a copy, so that a test may change it).
    bool AddProgramFiles() const
    {
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        return QFile::link(bin.filePath(QStringLiteral("libmbmaster.so")),
                           FHome.File(QStringLiteral("libmbmaster.so"))) &&
               QFile::copy(bin.filePath(QStringLiteral("types.db")),
                           FHome.File(QStringLiteral("types.db")));
    }

    DevSim& Bus() { return FBus; }
    const TestHome& Home() const { return FHome; }
    mbmaster* Master = nullptr;

private:
    TestHome FHome;
    DevSim FBus;
};
