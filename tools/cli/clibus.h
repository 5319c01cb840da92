#pragma once
// What the commands on the bus share: the device that --port and --addr name, running workers
// with progress and Ctrl+C, and the output helpers.
#include <QStringList>
#include <functional>
#include <memory>
#include <QTextStream>
#include <optional>
#include <vector>

class CliArgs;
class TAppSettings;
class TComPortItem;
class TComPorts;
class TDevice;
class TRegister;
class TModbusThr;

QTextStream& out();
// A number in upper-case hexadecimal with at least digits digits.
QString hexText(quint64 v, int digits);
// Prints the message on standard error; returns code.
int fail(const QString& message, int code = 1);
// The number of the option within [low, high], in decimal or 0x hexadecimal; none (said on
// standard error) when it is absent or wrong.
std::optional<int> numberOption(const CliArgs& args, const char* name, int low, int high);

// While caught, Ctrl+C does not end the program but sets a flag, which interrupted() tells.
void catchInterrupt(bool on);
bool interrupted();

// Runs workers to their end with progress on the terminal; Ctrl+C asks them to stop.
void runWorkers(const std::vector<TModbusThr*>& workers);
// Runs the event loop until done() holds (looked at every few milliseconds); Ctrl+C asks the
// workers to stop meanwhile.
void runEventsUntil(const std::function<bool()>& done);

// Reads every register of the device, one of its line's, on the register page's tool: the
// number of registers it could not read.
int readDevice(TDevice& d);
// Keeps the device's settings as read before a change that cannot be undone and prints the
// file; false, with the reason on standard error, when they could not be kept.
bool keepBackup(TDevice& device, const QString& change,
                const std::vector<TRegister*>* changing = nullptr);

// Asks on the stream and reads the answer from standard input: true when it is y or yes; no
// answer (nothing to read) is no.
bool askYes(const QString& question, QTextStream& to);
// The line's own handle of one of its devices, which the tools hold.
std::shared_ptr<TDevice> lineDevice(TDevice& device);
// Reads the device's identification anew on the detection tool: false when it told nothing.
bool identify(TDevice& device);

// The line that --port names: a serial port ("COM3") of this machine, or a network line by its
// URL, which is added to the lines when it was none yet. Says why on standard error when there
// is none.
TComPortItem* findPort(TAppSettings& settings, const QString& name);
// The numbers of the network lines among the ports.
std::vector<int> NetworkLineNumbers(const TComPorts& ports);
// Before the settings are saved: a network line that was not among the lines before (one that
// --port added) is kept only when a device is known on it now, or with keep (--keep), so that a
// mistyped URL does not stay in the window.
void DropUnusedNewLines(TComPorts& ports, const std::vector<int>& before, bool keep);

// The device that --port and --addr name, from the devices kept in main.db.
struct Target
{
    TComPortItem* port = nullptr;
    TDevice* device = nullptr;
};
// The device of the options --port and --addr; none (code set, the reason printed) when they
// name no known device or the port is busy.
std::optional<Target> findTarget(TAppSettings& settings, const CliArgs& args, int& code);
