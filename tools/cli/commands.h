#pragma once
#include <QStringList>

class TAppSettings;

// Each command prints its result on standard output and returns the process exit code.
int CmdPorts(TAppSettings& settings, const QStringList& args);
int CmdSettings(TAppSettings& settings, const QStringList& args);
// Commands on the bus; devices are found by detection and kept in main.db.
int CmdDetect(TAppSettings& settings, const QStringList& args);
int CmdInfo(TAppSettings& settings, const QStringList& args);
int CmdRead(TAppSettings& settings, const QStringList& args);
int CmdWrite(TAppSettings& settings, const QStringList& args);
int CmdSaveTemplate(TAppSettings& settings, const QStringList& args);
int CmdLoadTemplate(TAppSettings& settings, const QStringList& args);
int CmdLogicTest(TAppSettings& settings, const QStringList& args);
// Shows the firmware the loader library offers for a device, or updates the device with it.
int CmdFirmware(TAppSettings& settings, const QStringList& args);
// Restores a device's factory settings.
int CmdReset(TAppSettings& settings, const QStringList& args);
// Writes a 24 x 16 BMP picture as the unit symbol of one of a device's inputs.
int CmdUnitSymbol(TAppSettings& settings, const QStringList& args);
// Commands that need no settings.
int CmdCatalogue(const QStringList& args);
// Checks the serial ports for what keeps a user from them and explains the fix.
int CmdDoctor(const QStringList& args);
// Runs a register script text with an input, source values and identification values.
int CmdScript(const QStringList& args);
