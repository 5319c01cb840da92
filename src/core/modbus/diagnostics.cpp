#include "core/modbus/diagnostics.h"

const QVector<quint16>& TDiagnostics::LineCounters()
{
    static const QVector<quint16> counters{dsBusMessages, dsBusCrcErrors, dsBusExceptions,
                                           dsSlaveMessages, dsNoResponse};
    return counters;
}

bool TDiagnostics::IsCounter(int SubFunction)
{
    return SubFunction >= dsBusMessages && SubFunction <= dsCharOverruns;
}

QString TDiagnostics::SubFunctionText(int SubFunction)
{
    switch (SubFunction) {
    case dsEcho:
        return tr("echo");
    case dsRestart:
        return tr("restart communications");
    case dsDiagRegister:
        return tr("diagnostic register");
    case dsListenOnly:
        return tr("listen only");
    case dsClearCounters:
        return tr("clear counters");
    case dsBusMessages:
        return tr("bus messages");
    case dsBusCrcErrors:
        return tr("bus CRC errors");
    case dsBusExceptions:
        return tr("exceptions");
    case dsSlaveMessages:
        return tr("messages to the device");
    case dsNoResponse:
        return tr("messages not answered");
    case dsSlaveNak:
        return tr("NAKs");
    case dsSlaveBusy:
        return tr("busy answers");
    case dsCharOverruns:
        return tr("character overruns");
    case dsClearOverrun:
        return tr("clear overrun counter");
    }
    return QString();
}
