#!/usr/bin/python3
"""A pymodbus TCP server, an independent peer for the master's network lines.

    pymodbus_server.py socket|rtu

Unit 17 holds registers 100..299, register n holding 0x4000 + n, and answers Report Slave ID
with "Quillon test peer". Unit 6 is another maker's meter (see METER_HOLDING and METER_INPUT),
unit 9 an I/O module (IO_COILS, IO_DISCRETES).
Requests to other units go unanswered. The framer is Modbus TCP's ("socket") or RTU frames
over the connection ("rtu"). Listens on a free port of 127.0.0.1, prints "listening PORT" once it
accepts connections, and ends when its standard input closes.
"""
import asyncio
import os
import struct
import sys
import threading

from pymodbus.datastore import (
    ModbusSequentialDataBlock,
    ModbusServerContext,
    ModbusSlaveContext,
)
from pymodbus.device import ModbusDeviceIdentification
from pymodbus.server.async_io import ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer, ModbusSocketFramer

FRAMERS = {"socket": ModbusSocketFramer, "rtu": ModbusRtuFramer}


# The meter's holding registers from 0: a float32 of 230.5 highest word first (0, 1) and lowest
# word first (2, 3), a set point of 12.5 with one decimal (4), an offset of -20 (5), a mode from a
# list (6) and a u32 energy counter of 123456 lowest word first (7, 8).
METER_HOLDING = [0x4366, 0x8000, 0x8000, 0x4366, 125, 0xFFEC, 1, 0xE240, 0x0001, 0]


def ordered(data, order):
    """The registers of data (big-endian bytes, "ABCD...") in a device's byte order: "cdab"
    lowest word first, "badc" the bytes of each word swapped, "dcba" both."""
    words = [data[k : k + 2] for k in range(0, len(data), 2)]
    if order in ("cdab", "dcba"):
        words.reverse()
    if order in ("badc", "dcba"):
        words = [w[::-1] for w in words]
    return [int.from_bytes(w, "big") for w in words]


ORDERS = ("abcd", "cdab", "badc", "dcba")
# From register 10, in the orders abcd, cdab, badc, dcba one after the other: a float32 of
# -1234.5 (10..17), a u32 counter of 3000000001 (18..25), a float64 of 2.5e-3 (26..41).
for fmt, value in ((">f", -1234.5), (">I", 3000000001), (">d", 2.5e-3)):
    for order in ORDERS:
        METER_HOLDING += ordered(struct.pack(fmt, value), order)
# Its input registers from 0: a frequency of 50.0 as float32 (0, 1) and a count of 42 (2).
METER_INPUT = [0x4248, 0x0000, 42, 0]


# The module's coils from 0: relays 1 and 3 closed; its discrete inputs from 0: input 2 on.
IO_COILS = [1, 0, 1, 0, 0, 0, 0, 0]
IO_DISCRETES = [0, 1, 0, 0, 0, 0, 0, 0]


async def serve(framer):
    registers = ModbusSequentialDataBlock(100, [0x4000 + 100 + i for i in range(200)])
    # zero_mode: register n is at address n, not n + 1.
    unit = ModbusSlaveContext(hr=registers, zero_mode=True)
    unit.reportSlaveIdData = b"Quillon test peer"
    meter = ModbusSlaveContext(
        hr=ModbusSequentialDataBlock(0, list(METER_HOLDING)),
        ir=ModbusSequentialDataBlock(0, list(METER_INPUT)),
        zero_mode=True,
    )
    io = ModbusSlaveContext(
        co=ModbusSequentialDataBlock(0, list(IO_COILS)),
        di=ModbusSequentialDataBlock(0, list(IO_DISCRETES)),
        zero_mode=True,
    )
    context = ModbusServerContext(slaves={17: unit, 6: meter, 9: io}, single=False)
    # Read Device Identification (43/14), the same for every unit.
    identity = ModbusDeviceIdentification(
        info_name={"VendorName": "Peer Instruments", "ProductCode": "PM-6", "MajorMinorRevision": "3.1"}
    )
    server = ModbusTcpServer(context, framer=framer, identity=identity, address=("127.0.0.1", 0))
    task = asyncio.create_task(server.serve_forever())
    await server.serving
    port = server.server.sockets[0].getsockname()[1]
    print(f"listening {port}", flush=True)
    await task


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in FRAMERS:
        sys.exit(__doc__)
    # The test that started us holds our standard input: when it goes, so do we.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    asyncio.run(serve(FRAMERS[sys.argv[1]]))


if __name__ == "__main__":
    main()
