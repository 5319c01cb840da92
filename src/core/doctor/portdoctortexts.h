#pragma once
// What the port checks of both platforms say alike.
#include "core/doctor/portdoctor.h"

#include <QCoreApplication>

// The context of the texts, for the translation tools.
struct PortDoctor
{
    Q_DECLARE_TR_FUNCTIONS(PortDoctor)
};

// What a latency timer above 1 ms costs the bus.
QString LatencyExplanation(const TPortCheck& check);
// The last part of a path ("ttyUSB0" of "/dev/ttyUSB0").
QString NameOf(const QString& path);
