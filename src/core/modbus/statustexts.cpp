#include "core/modbus/statustexts.h"
#include "core/base/deviceconventions.h"
#include "core/model/opstatus.h"
#include "mbmaster.h"

#include <QCoreApplication>

namespace {
// The texts keep the context they were translated in.
QString tr(const char* text)
{
    return QCoreApplication::translate("TMBMasterRTU", text);
}

QString HexCode(int code)
{
    return QStringLiteral("%1").arg(uint(code), 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString MBLineErrorText(int LineError)
{
    switch (LineError) {
    case MB_LINE_NO_NAME:
        return tr("the host name does not resolve");
    case MB_LINE_REFUSED:
        return tr("the connection was refused: nothing listens at that port");
    case MB_LINE_NO_ANSWER:
        return tr("the host did not answer the connection in time, or cannot be reached");
    case MB_LINE_CLOSED:
        return tr("the connection closed, in the middle of an answer or between requests");
    case MB_LINE_FAILED:
        return tr("the system could not make a connection");
    case MB_LINE_LOOKING_UP:
        return tr("the lookup of the host name is still running (a slow name server); the next "
                  "request takes its result");
    default:
        return QString();
    }
}

QString MBStatusToText(int MBStatus, bool IncludeErrorNo)
{
    QString text;
    switch (MBStatus) {
    case mbsNoQuery:
        text = tr("Query doesn't exist");
        break;
    case mbsPending:
        text = tr("Pending for the end of operation");
        break;
    case mbsProcessing:
        text = tr("During processing");
        break;
    case mbsRetried:
        text = tr("Request was retried");
        break;
    case mbsDone:
        text = tr("Operation was done");
        break;
    case mbsTimeout:
        text = tr("Timeout exceed");
        break;
    case mbsOtherError:
        text = tr("Other error");
        break;
    case mbsCRCError:
        text = tr("CRC error");
        break;
    case mbsAnswerCorrect:
        text = tr("Answer is correct");
        break;
    case mbsException:
        text = tr("Modbus exception");
        break;
    case mbsAddressTaken:
        text = tr("Conflict with other device");
        break;
    default:
        text = tr("Unknown");
    }
    return IncludeErrorNo ? QStringLiteral("[%1h] %2").arg(HexCode(MBStatus), text) : text;
}

QString MBExceptionCodeToText(int MBExceptionCode)
{
    QString text;
    switch (MBExceptionCode) {
    case ExceptionCodes::IllegalFunction:
        text = tr("Illegal Modbus function");
        break;
    case ExceptionCodes::IllegalAddress:
        text = tr("Illegal register address");
        break;
    case ExceptionCodes::IllegalValue:
        text = tr("Illegal data value");
        break;
    case ExceptionCodes::NoWritePermission:
        text = tr("No write permission - see \"mbAc\" register");
        break;
    case ExceptionCodes::GatewayPathUnavailable:
        text = tr("Gateway path unavailable");
        break;
    case ExceptionCodes::GatewayTargetFailed:
        text = tr("Gateway target device failed to respond");
        break;
    case ExceptionCodes::BelowRange:
        text = tr("Possible exceed of lower border range, see manual");
        break;
    case ExceptionCodes::AboveRange:
        text = tr("Possible exceed of upper border range, see manual");
        break;
    default:
        text = tr("Unknown exception, see manual");
    }
    return QStringLiteral("%1h - %2").arg(HexCode(MBExceptionCode), text);
}

bool NoDeviceAnswered(int MBStatus, int MBExceptionCode)
{
    return MBStatus == mbsTimeout ||
           (MBStatus == mbsException && (MBExceptionCode == ExceptionCodes::GatewayPathUnavailable ||
                                        MBExceptionCode == ExceptionCodes::GatewayTargetFailed));
}
