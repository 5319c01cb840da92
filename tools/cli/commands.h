#pragma once
// The commands of quillon-cli. Each prints its result on standard output and returns the process
// exit code; its options and arguments are parsed before it runs (main.cpp lists what each takes).
#include "cliparser.h"

class TAppSettings;
struct Target;

int CmdPorts(TAppSettings& settings, const CliArgs& args);
int CmdSettings(TAppSettings& settings, const CliArgs& args);
// Commands on the bus; devices are found by detection and kept in main.db. Those given a Target
// work on the device that --port and --addr name.
int CmdDetect(TAppSettings& settings, const CliArgs& args);
// Prints the frames on a line that another master drives, sending nothing.
int CmdListen(TAppSettings& settings, const CliArgs& args);
// detect --sweep: one port searched at every line setting asked for.
int CmdDetectSweep(TAppSettings& settings, const CliArgs& args);
// A template written to every device of its type on the lines, with a row for each device.
int CmdApplyTemplate(TAppSettings& settings, const CliArgs& args);
// A device of a chosen type placed at an address of a line without detection.
int CmdAddDevice(TAppSettings& settings, const CliArgs& args);
// The name a known device is told apart by, given or taken away.
int CmdName(TAppSettings& settings, const CliArgs& args);
// The commissioning report of lines, every device read first.
int CmdReport(TAppSettings& settings, const CliArgs& args);
int CmdInfo(const Target& target, const CliArgs& args);
int CmdRead(const Target& target, const CliArgs& args);
int CmdWrite(const Target& target, const CliArgs& args);
int CmdSaveTemplate(const Target& target, const CliArgs& args);
int CmdLoadTemplate(const Target& target, const CliArgs& args);
int CmdLogicTest(const Target& target, const CliArgs& args);
// Prints the live values of registers as CSV, a row per period, until --count rows or Ctrl+C.
int CmdWatch(TAppSettings& settings, const CliArgs& args);
// Prints a register range of any device, known or not, as 16- and 32-bit numbers.
int CmdRaw(TAppSettings& settings, const CliArgs& args);
// raw --pdu: a hand-made request, any function code and data, and its answer.
int CmdRawRequest(TAppSettings& settings, const CliArgs& args);
// A device's line health through diagnostics (function 8): the echo and its counters.
int CmdDiag(TAppSettings& settings, const CliArgs& args);
// The settings that differ from a template, another device or the type's defaults.
int CmdCompare(const Target& target, const CliArgs& args);
// Shows the firmware the loader library offers for a device, or updates the device with it.
int CmdFirmware(const Target& target, const CliArgs& args);
// Restores a device's factory settings.
int CmdReset(const Target& target, const CliArgs& args);
// Writes a 24 x 16 BMP picture as the unit symbol of one of a device's inputs.
int CmdUnitSymbol(const Target& target, const CliArgs& args);
// Commands that need no settings: the catalogue for its authors.
int CmdCatalogueTypes(const CliArgs& args);
int CmdCatalogueDevice(const CliArgs& args);
int CmdCatalogueCheck(const CliArgs& args);
int CmdCatalogueBuild(const CliArgs& args);
int CmdCatalogueImport(const CliArgs& args);
int CmdCatalogueExport(const CliArgs& args);
// Checks the serial ports for what keeps a user from them and explains the fix.
int CmdDoctor(const CliArgs& args);
// Runs a register script text with an input, source values and identification values.
int CmdScript(const CliArgs& args);
