#pragma once
// Scenario files: the ports, devices and faults of a simulated bus as JSON.
//
// {"typesDb": "types.db",                         optional, relative to the scenario file
//  "ports": [{"com": 1, "wireTime": false, "turnaroundUs": 0, "wireBits": 11,
//             "devices": [{"address": 1, "mbid": "0x0102", "baud": 9600, "maxRegs": 127,
//                          "registers": {"100": 5, "0x200": [1, 2, 3]},
//                          "readOnly": [100], "refuseReadOnlyWrites": true,
//                          "baudSwitch": "answerFirst" | "atOnce", "restartMs": 0,
//                          "refuseReset": false, "refuseSymbolPart": 0,
//                          "ident": {"serialHi": "0x0012", "deviceName": "SIM-1", ...},
//                          "faults": {"silent": false, "delayMs": 0, "crcError": false,
//                                     "noiseBytes": 0, "wrongAddress": false,
//                                     "splitGapMs": 0, "closeMidFrame": false, "ignoreNext": 0,
//                                     "ignoreAfter": 0},
//                          "service": {"resetCode": "0xA5C3", "resetPattern": ...,
//                                      "restartCode": ..., "restartPattern": ...},
//                          "bootloader": {"name": "KVBOOTSIM", "erasedInfo": false,
//                                         "silent": false, "refusePages": [3],
//                                         "loseByte": 0, "noEcho": false}}]}]}
//
// "restartMs" > 0: the restart command goes unanswered and the bootloader comes up that much
// later; requests heard meanwhile are counted. The bootloader reports the device's serial
// number, its name (unless "name" gives another) and the ident's bootloader version
// ("bootMajor" 0 or 1: 512 pages, else 1024); it starts with the ident's firmware version.
//
// Numbers may be written as JSON numbers or as text in decimal, "0x" or "$" hexadecimal. With
// a catalogue, every device with an "mbid" gets the registers of its type (the minimum value,
// when it is a number, else 0); registers written in the scenario come on top. Such a device
// also has the special functions of its type: the factory reset (with the access code the type
// names) and the unit-symbol registers only when the type lists them. "refuseReset" refuses the
// reset command after a good unlock, "refuseSymbolPart" (1..3) the columns of that part of a
// unit symbol; a symbol's columns are kept only when the store command follows them.
#include "devsim.h"
#include "model/device.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Throws std::runtime_error naming what is wrong.
SimScenario ParseScenario(const QByteArray& json, const QString& baseFolder);
SimScenario LoadScenario(const QString& path);

// The registers of a device type in a types.db, by address.
std::map<uint16_t, uint16_t> CatalogueRegisters(const QString& typesDb, uint16_t mbid);
// The special functions of a device type in a types.db; none when the catalogue has no such
// type or no column for them.
std::optional<TDevFunctions> CatalogueFunctions(const QString& typesDb, uint16_t mbid);
