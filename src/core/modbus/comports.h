#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDeviceCatalogue;
class TDevices;

enum TComStatus
{
    csUnknown,
    csNotExists,
    csExists,
    csExistsUsed
};

// The serial character format; its ordinal is what the Modbus master receives.
enum TComDataFormat
{
    cff8N1,
    cff8N2,
    cff8E1,
    cff8O1
};

// "8N1", ...: the value name without its "cff" prefix.
QString ComDataFormatName(TComDataFormat format);
// The four display names in ordinal order.
QStringList ComDataFormatNames();
// "cff8N1", ...: the value name, as the settings document stores it.
QString ComDataFormatValueName(TComDataFormat format);
std::optional<TComDataFormat> ComDataFormatFromValueName(const QString& name);

// A line is a serial port or a network line (a gateway or serial device server, given by URL).
enum class TLineKind
{
    Serial,
    Network
};

// One line with its communication settings: a serial port, or a network line. A network line
// has a number too, from FirstNetworkNumber on, so that everything that keys on a port's number
// (the device tree, the worker registry) takes it alike; its name is its URL.
class TComPortItem
{
    Q_DECLARE_TR_FUNCTIONS(TComPortItem)
public:
    static constexpr std::array<quint32, 14> Baudrates{
        110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200, 128000, 256000};
    static constexpr int FirstNetworkNumber = 1001;

    // A stand-alone item with every default and no devices (also what a list adds, with the
    // list's catalogue).
    explicit TComPortItem(const TDeviceCatalogue* catalogue = nullptr);
    ~TComPortItem();
    TComPortItem(const TComPortItem&) = delete;
    TComPortItem& operator=(const TComPortItem&) = delete;

    // Index of the rate in Baudrates, -1 when it is not there.
    static int GetBaudrateIndex(quint32 ABaudrate);

    quint32 Baudrate() const { return FBaudrate; }
    // Stores the largest table rate not above the value; 9600 below 110.
    void SetBaudrate(quint32 ABaudrate);

    TComStatus COStatus() const { return FCOStatus; }

    // "COM%d", or the network line's URL.
    QString Name() const;
    // The tty device the port number maps to, empty when the number is not mapped; the URL of a
    // network line. What the master library opens.
    QString GetFullName() const;
    bool IsNetwork() const { return !Url.isEmpty(); }
    TLineKind Kind() const { return IsNetwork() ? TLineKind::Network : TLineKind::Serial; }
    static QString FullNameOf(int number);
    // Opens the port exclusively and closes it again to find COStatus; never throws. A network
    // line is not tried: it is there until a request finds otherwise.
    void CheckOut();
    // What CheckOut finds for a port number. Touches no settings, so it may run on any thread:
    // opening an adapter can take a while.
    static TComStatus Probe(int number);

    // Copies the communication settings, and the status and the catalogue when this item has
    // none yet; with WithDevices also WasFullDevicesDetection, the devices (as the source's
    // text, built when first used, so the two items share no device) and their names, otherwise
    // keeps the devices and clears the flag.
    void Assign(const TComPortItem& Source, bool WithDevices);

    // Published properties in declaration order, as the settings document stores them: those of
    // a serial port, those of a network line.
    static const QStringList& PublishedProperties(TLineKind kind = TLineKind::Serial);
    QString PublishedValue(const QString& property) const;
    // Sets a published property from its document text; a text that does not fit the property's
    // type leaves it unchanged and returns false.
    bool SetPublishedValue(const QString& property, const QString& text);

    int Number = 1;
    // "tcp://HOST:PORT" (Modbus TCP) or "rtu+tcp://HOST:PORT" (RTU frames over TCP); empty for a
    // serial port.
    QString Url;
    // How long connecting to a network line may take, in milliseconds.
    quint16 ConnectTimeout = 3000;
    quint16 Timeout = 500;
    quint16 RepeatCount = 3;
    TComDataFormat DataFormat = cff8N1;
    bool Active = true;
    bool WasFullDevicesDetection = false;

    // The catalogue the port's devices are built from; none for an item that only carries
    // settings along. It outlives the item.
    const TDeviceCatalogue* Catalogue() const { return FCatalogue; }
    void SetCatalogue(const TDeviceCatalogue* catalogue) { FCatalogue = catalogue; }

    // The devices found on the port, in ascending address order. Devices set as text are built
    // from the catalogue here, when first asked for: a list that only carries saved settings
    // along never builds them, and without a catalogue they stay text.
    TDevices& Devices() const;
    // Hands the device list over, leaving this item an empty one.
    std::unique_ptr<TDevices> TakeDevices();
    // Takes a new device list (a detection's), letting the current one go.
    void SetDevices(std::unique_ptr<TDevices> devices);
    // "1=$0102;17=$0A1F": address and MBID of each device.
    QString DetectedDevices() const;
    // Sets the devices from such a text, to be built when first used. Throws EConvertError for
    // an entry that is no number; the devices before it stay.
    void SetDetectedDevices(const QString& text);
    // What other makers' devices said to Read Device Identification (see
    // TDevices::DeviceIdText), kept with them; set after the devices, it waits for them to be
    // built as they do.
    QString DeviceIdentities() const;
    void SetDeviceIdentities(const QString& text);
    // The lowest address 1..253 without a device; 0 when all are taken.
    int GetFirstFreeAddress() const;
    // The highest address in use; 1 without devices.
    int GetLastAddress() const;

    // The names the user gave the line's devices, by address: they stay with the address when a
    // scan finds the device again. An empty name takes the device's away.
    QString DeviceName(int address) const;
    void SetDeviceName(int address, const QString& name);
    // A device that moved to another address takes its name along.
    void MoveDeviceName(int from, int to);
    // "1=Pump%203;17=Boiler": address and percent-encoded name of each named device, as the
    // settings document stores them. Entries that are no address=name pair are passed over.
    QString DeviceNamesText() const;
    void SetDeviceNamesText(const QString& text);

private:
    const TDeviceCatalogue* FCatalogue;
    mutable std::unique_ptr<TDevices> FDevices;
    // The devices as text while they have not been built.
    mutable std::optional<QString> FDevicesText;
    std::map<int, QString> FDeviceNames;
    mutable std::optional<QString> FIdentitiesText;
    quint32 FBaudrate = 9600;
    TComStatus FCOStatus = csUnknown;
    friend class TComPorts; // takes statuses found away from the window's thread
};

// The list of ports. Items are owned and keep their addresses while they stay in the list.
class TComPorts
{
    Q_DECLARE_TR_FUNCTIONS(TComPorts)
public:
    // The catalogue goes to every item, as the one their devices are built from.
    explicit TComPorts(const TDeviceCatalogue* catalogue = nullptr) : FCatalogue(catalogue) {}

    const TDeviceCatalogue* Catalogue() const { return FCatalogue; }
    void SetCatalogue(const TDeviceCatalogue* catalogue);

    int Count() const { return int(FItems.size()); }
    TComPortItem& Items(int Index) { return *FItems.at(Index); }
    const TComPortItem& Items(int Index) const { return *FItems.at(Index); }

    TComPortItem& Add(int AComNumber);
    void Delete(int Index);
    void Clear() { FItems.clear(); }

    int IndexByNumber(int AComNumber) const;
    // Adds a network line with the next free number of network lines; url as TLineUrl::Text()
    // writes it.
    TComPortItem& AddNetworkLine(const QString& url);
    // Makes this list's network lines exactly the source's (its serial ports stay as they are).
    void AssignNetworkLines(const TComPorts& source, bool WithDevices);
    // The list's lines of one kind leave it.
    void DeleteKind(TLineKind kind);
    // Exact, case-sensitive comparison with Name.
    int IndexByName(const QString& AComName) const;

    // Takes the settings of the source's ports, and its catalogue when this list has none. With
    // Validate the list becomes exactly the source's set of ports; without it only ports in both
    // lists change.
    void AssignSettings(const TComPorts& ASrcComPorts, bool Validate, bool WithDevices);
    // Rebuilds the list from the ports AComFrom..AComTo that exist now; existing items keep their
    // settings, ports held by other programs stay.
    void UpdateList(int AComTo, int AComFrom);
    // UpdateList in two steps, so that the ports are opened away from the window's thread: the
    // numbers it looks at (the range and the ports listed), then the list rebuilt from what
    // Probe found for each of them.
    std::vector<int> NumbersToCheck(int AComTo, int AComFrom) const;
    static std::vector<std::pair<int, TComStatus>> ProbeAll(const std::vector<int>& numbers);
    void TakeStatuses(const std::vector<std::pair<int, TComStatus>>& statuses);
    // Serial ports with devices that went away (an adapter unplugged), kept with their settings
    // and devices: TakeStatuses puts such a port found gone here and brings it back as it was
    // when it is found again, and the settings keep them meanwhile. A port without devices goes.
    int AbsentCount() const { return int(FAbsent.size()); }
    const TComPortItem& Absent(int Index) const { return *FAbsent.at(Index); }
    // The source's serial ports that this list lacks become this list's absent ports.
    void KeepAbsent(const TComPorts& source);
    // The source's absent ports join this list as items, with their settings and devices.
    void AddAbsentOf(const TComPorts& source);
    // Names in list order, only active ports with Active; ports in use read "COM3 (used)".
    void GetNames(QStringList& Names, bool Active) const;
    void Sort();

private:
    const TDeviceCatalogue* FCatalogue;
    std::vector<std::unique_ptr<TComPortItem>> FItems;
    std::vector<std::unique_ptr<TComPortItem>> FAbsent;
};

class QObject;
// ProbeAll on a thread of its own; done gets the statuses on the receiver's thread (not at all
// when the receiver is gone by then).
void ProbePortsInBackground(
    std::vector<int> numbers, QObject* receiver,
    std::function<void(const std::vector<std::pair<int, TComStatus>>&)> done);
