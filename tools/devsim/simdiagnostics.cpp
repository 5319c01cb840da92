// Diagnostics (function 8): the echo and the line's counters.
#include "mbmaster.h"
#include "simdevice.h"

namespace {
constexpr uint16_t ClearCounters = 10;
} // namespace

SimBytes SimDevice::Diagnostics(const SimBytes& q)
{
    // With diagnostics switched off, the device answers as if function 8 did not exist.
    if (!FConfig.Diagnostics)
        return Exception(q[1], EX_FUNCTION);
    if (q.size() < 6)
        return Exception(q[1], EX_VALUE);
    const uint16_t sub = SimWord(q, 2);
    // The echo sends back whatever data came, however long.
    if (sub == MB_DIAG_ECHO)
        return SimFramed(SimBytes(q.begin(), q.end() - 2));
    // Past the echo, a request is address, function, sub-function, a zero data word and CRC, 8
    // bytes in all.
    if (q.size() != 8 || SimWord(q, 4) != 0)
        return Exception(q[1], EX_VALUE);
    if (sub == ClearCounters) {
        FCounters = {};
        // The reply repeats the request: its first six bytes, framed anew.
        return SimFramed(SimBytes(q.begin(), q.begin() + 6));
    }
    uint16_t count = 0;
    switch (sub) {
    case MB_DIAG_BUS_MESSAGES:
        count = FCounters.BusMessages;
        break;
    case MB_DIAG_BUS_CRC_ERRORS:
        count = FCounters.BusCrcErrors;
        break;
    case MB_DIAG_BUS_EXCEPTIONS:
        count = FCounters.Exceptions;
        break;
    case MB_DIAG_SLAVE_MESSAGES:
        count = FCounters.SlaveMessages;
        break;
    case MB_DIAG_NO_RESPONSE:
        count = FCounters.NoResponse;
        break;
    default:
        return Exception(q[1], EX_FUNCTION);
    }
    // The count goes out high byte first in place of the data word, so 0x0123 is sent as 01 23.
    return SimFramed({FConfig.Address, q[1], q[2], q[3], uint8_t(count >> 8), uint8_t(count)});
}
