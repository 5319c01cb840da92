#pragma once
// Scenario files: the ports, devices and faults of a simulated bus as JSON.
//
// {"typesDb": "types.db",                         optional, relative to the scenario file
//  "userTypesDb": "usertypes.db",                 optional, for devices named by "type"
//  "ports": [{"com": 1, "wireTime": false, "turnaroundUs": 0, "wireBits": 11,
//             "devices": [{"address": 1, "mbid": "0x0102", "baud": 9600, "format": "8N1",
//                          "maxRegs": 127,
//                          "registers": {"100": 5, "0x200": [1, 2, 3]},
//                          "inputs": {"0": [7, 8]},
//                          "coils": {"0": [1, 0, 1]}, "discretes": {"0x10": [0, 1]},
//                          "readOnly": [100], "readOnlyCoils": [2], "refuseReadOnlyWrites": true,
//                          "refuseMultipleWrites": false, "diagnostics": true,
//                          "deviceId": {"vendor": "Acme", "productCode": "IO-8", "revision": "2.1"},
//                          "ramps": [{"register": 100, "from": 0, "step": 5, "everyMs": 100,
//                                     "to": 995}],
//                          "baudSwitch": "answerFirst" | "atOnce", "restartMs": 0,
//                          "refuseReset": false, "refuseSymbolPart": 0,
//                          "ident": {"serialHi": "0x0012", "deviceName": "SIM-1", ...},
//                          "faults": {"silent": false, "delayMs": 0, "identDelayMs": 0,
//                                     "crcError": false,
//                                     "noiseBytes": 0, "wrongAddress": false,
//                                     "splitGapMs": 0, "closeMidFrame": false, "ignoreNext": 0,
//                                     "ignoreAfter": 0, "otherFormatNoise": false,
//                                     "silentRegisters": [16], "lineSettingAtPowerUp": false},
//                          "service": {"resetCode": "0xA5C3", "resetPattern": ...,
//                                      "restartCode": ..., "restartPattern": ...},
//                          "bootloader": {"name": "KVBOOTSIM", "erasedInfo": false,
//                                         "silent": false, "refusePages": [3],
//                                         "loseByte": 0, "noEcho": false}}]}]}
//
// "inputs" are input registers (function 4), "coils" and "discretes" coils (functions 1, 5, 15)
// and discrete inputs (function 2), written as registers are, each value 0 (off) or not (on).
// "refuseMultipleWrites" answers function 16 with exception 1, as a device that takes only
// function 6; both write the same registers. "deviceId" answers Read Device Identification
// (function 43/14) with those objects (vendorUrl, productName, modelName, applicationName, or a
// number, name more); without it the device answers exception 1, as do our own types. A device
// of a user's type names itself "Quillon devsim", its type's name, "1.0". Every device answers
// Diagnostics (function 8): the echo, clearing the counters (10) and the counters of what it
// heard on the line since (11 bus messages, 12 CRC errors, 13 exceptions it sent, 14 messages
// to it, 15 of them left unanswered); "diagnostics": false answers exception 1 instead.
//
// A device may name a catalogue type instead of listing registers: {"address": 3, "type":
// "EM-3"} serves every register of that type at its default (0, or the lower limit when 0 is
// outside the limits), refuses writes outside the limits (exception 3) and to read-only
// registers (exception 8). The type is looked up by name in the user's catalogue
// ("userTypesDb", relative to the scenario file; else usertypes.db of the program folder), then
// in the shipped one ("typesDb"; else the program's types.db). A user's type is another maker's
// device: it has none of our identification, line or service registers.
//
// A serial port with "tap": N has a further pseudo-terminal, linked as COM<N>, that carries a
// copy of everything said on the line, requests and answers: a listener hears the line there.
//
// A port with "tcp" instead of "com" is a network line: {"tcp": 5020, "framing": "rtu",
// "devices": [...]} listens on that TCP port of 127.0.0.1 (0: any free port; the bus tells which
// it got) and serves one client at a time, the next once the last has gone. "framing" is "rtu"
// (the default: RTU frames with their CRC over the raw connection, as a serial device server
// passes them) or "mbap" (Modbus TCP: the MBAP header, whose unit id is the device address, and
// no CRC). Requests end where their length says, never at a silence. The devices are those of a
// serial line, except that a network line has no speed: every device hears it whatever its
// "baud", and "wireTime" has no meaning there. Such a line is never linked into ports/; a
// "com" on it only names it for the bus's questions about its devices.
//
// A device hears only requests at its "baud" and "format" (8N1, 8N2, 8E1 or 8O1; register 47
// holds it as 0..3, and a write there switches it as one to register 34 switches the speed);
// "otherFormatNoise" makes it answer requests at its speed in another format with bytes that
// make no frame, as a device reading parity and stop bits wrongly would.
//
// "restartMs" > 0: the restart command goes unanswered and the bootloader comes up that much
// later; requests heard meanwhile are counted. The bootloader reports the device's serial
// number, its name (unless "name" gives another) and the ident's bootloader version
// ("bootMajor" 0 or 1: 512 pages, else 1024); it starts with the ident's firmware version.
//
// "ramps" make measured values move for the live values: the register holds "from" (default 0)
// and "step" (default 1, may be negative) more every "everyMs" (default 100) since the bus
// started, wrapping back within from..to ("to" optional: all 16 bits). A write to a ramped
// register holds only until the next read. "step" equal to to - from makes a square wave.
//
// Numbers may be written as JSON numbers or as text in decimal, "0x" or "$" hexadecimal. With
// a catalogue, every device with an "mbid" gets the registers of its type (the minimum value,
// when it is a number, else 0); registers written in the scenario come on top. Such a device
// also has the special functions of its type: the factory reset (with the access code the type
// names) and the unit-symbol registers only when the type lists them. "refuseReset" refuses the
// reset command after a good unlock, "refuseSymbolPart" (1..3) the columns of that part of a
// unit symbol; a symbol's columns are kept only when the store command follows them.
#include "devsim.h"
#include "core/model/device.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Throws std::runtime_error naming what is wrong.
SimScenario ParseScenario(const QByteArray& json, const QString& baseFolder);
SimScenario LoadScenario(const QString& path);
// The framing of a network line by its name, "rtu" or "mbap"; throws for another name.
SimFraming FramingNamed(const QString& name);

// The registers of a device type in a types.db, by address.
std::map<uint16_t, uint16_t> CatalogueRegisters(const QString& typesDb, uint16_t mbid);
// The special functions of a device type in a types.db; none when the catalogue has no such
// type or no column for them.
std::optional<TDevFunctions> CatalogueFunctions(const QString& typesDb, uint16_t mbid);
