/*
 * Holds the list of serial ports and network lines with their settings, saved texts and devices,
 * and finds out which ports exist. A TComPortItem keeps its detected devices as text until Devices
 * needs the built list, so copying, saving and comparing items can do without building it.
 * TComPorts finds items by number, copies settings between lists, and parks ports whose adapter is
 * gone in FAbsent until a probe finds them again. A probe runs in three steps, NumbersToCheck,
 * ProbeAll and TakeStatuses; only the middle one works without the list, so ProbePortsInBackground
 * can run it in a thread.
 */
#include "core/modbus/comports.h"
#include "core/base/integertext.h"
#include "core/base/settingtext.h"
#include "core/modbus/lineurl.h"
#include "core/model/convert.h"
#include "core/model/device.h"
#include "core/platform/programfolder.h"
#include "qport/portmap.h"

#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <set>

namespace {
// Indexed by the enum value, so the order here must follow TComDataFormat; the loops below run
// from cff8N1 to cff8O1 and rely on the values between being contiguous.
const char* const formatValueNames[] = {"cff8N1", "cff8N2", "cff8E1", "cff8O1"};
}

QString ComDataFormatValueName(TComDataFormat format)
{
    return QString::fromLatin1(formatValueNames[format]);
}

QString ComDataFormatName(TComDataFormat format)
{
    // Drops the three-letter prefix: cff8N1 is shown as 8N1.
    return ComDataFormatValueName(format).mid(3);
}

QStringList ComDataFormatNames()
{
    QStringList names;
    for (int f = cff8N1; f <= cff8O1; ++f)
        names << ComDataFormatName(TComDataFormat(f));
    return names;
}

std::optional<TComDataFormat> ComDataFormatFromValueName(const QString& name)
{
    for (int f = cff8N1; f <= cff8O1; ++f)
        if (name.compare(QLatin1String(formatValueNames[f]), Qt::CaseInsensitive) == 0)
            return TComDataFormat(f);
    return std::nullopt;
}

// The device list is given the addresses of Number and FDeviceNames, so an item has to stay where
// it is in memory. TComPorts holds items through unique_ptr, and moving one between FItems and
// FAbsent leaves those addresses good.
TComPortItem::TComPortItem(const TDeviceCatalogue* catalogue)
    : FCatalogue(catalogue), FDevices(std::make_unique<TDevices>(this, &Number, &FDeviceNames))
{
}

TComPortItem::~TComPortItem() = default;

TDevices& TComPortItem::Devices() const
{
    // Builds the list on first use. Without a catalogue the text stays pending and the present
    // list is returned, so a later call can still build it.
    if (FDevicesText && FCatalogue) {
        // The text is taken out before the building starts, so that a call back into this item
        // meanwhile reads the list and does not start building again. The identities follow once
        // the devices are there.
        const QString text = *std::exchange(FDevicesText, std::nullopt);
        FDevices->SetDetectedDevicesText(text, *FCatalogue); // checked when it was set
        if (FIdentitiesText)
            FDevices->SetDeviceIdText(*std::exchange(FIdentitiesText, std::nullopt));
    }
    return *FDevices;
}

void TComPortItem::SetDevices(std::unique_ptr<TDevices> devices)
{
    if (!devices || devices.get() == FDevices.get())
        return;
    // Pending texts describe the list being replaced; left in place, they would be built into the
    // new one at the next Devices call.
    FDevicesText.reset();
    FIdentitiesText.reset();
    FDevices = std::move(devices);
    FDevices->SetParent(this, &Number, &FDeviceNames);
}

std::unique_ptr<TDevices> TComPortItem::TakeDevices()
{
    // Builds from a pending text first, so that the caller gets the devices and not an empty list.
    // A new empty list then takes the place of the one given away, because the other methods use
    // FDevices without a null check.
    Devices();
    auto taken = std::move(FDevices);
    FDevices = std::make_unique<TDevices>(this, &Number, &FDeviceNames);
    return taken;
}

QString TComPortItem::DetectedDevices() const
{
    // A pending text is the truth until it is built; the list is still empty then.
    return FDevicesText ? *FDevicesText : FDevices->DetectedDevicesText();
}

QString TComPortItem::DeviceIdentities() const
{
    return FDevicesText ? FIdentitiesText.value_or(QString()) : FDevices->DeviceIdText();
}

void TComPortItem::SetDeviceIdentities(const QString& text)
{
    // While the device text is pending there are no built devices to carry identities, so they
    // wait beside it until Devices applies both.
    if (FDevicesText)
        FIdentitiesText = text;
    else
        FDevices->SetDeviceIdText(text);
}

void TComPortItem::SetDetectedDevices(const QString& text)
{
    FDevices->Clear();
    // Identities belong to the previous devices, so a caller that has both texts must set the
    // devices first and the identities after.
    FIdentitiesText.reset();
    // Kept in the form the built list gives, so that an item whose devices were only built
    // compares equal to the text it was saved with.
    std::map<int, TDeviceTypeKey> entries;
    try {
        TDevices::ParseDetectedDevicesText(text, &entries);
    } catch (const EConvertError&) {
        // On a malformed text the entries parsed before the error are kept and the caller still
        // learns of it through the exception.
        FDevicesText = TDevices::DetectedDevicesText(entries);
        throw;
    }
    FDevicesText = TDevices::DetectedDevicesText(entries);
}

int TComPortItem::GetFirstFreeAddress() const
{
    for (int address = 1; address <= 253; ++address)
        if (Devices().DeviceIndexByAddr(address) < 0)
            return address;
    // 0 means that the addresses 1 to 253 are all taken.
    return 0;
}

int TComPortItem::GetLastAddress() const
{
    const TDevices& devices = Devices();
    // Takes the address of the last entry in list order; an empty list gives 1.
    return devices.Count() == 0 ? 1 : devices.Items(devices.Count() - 1).FAddress;
}

QString TComPortItem::DeviceName(int address) const
{
    const auto it = FDeviceNames.find(address);
    return it == FDeviceNames.end() ? QString() : it->second;
}

void TComPortItem::SetDeviceName(int address, const QString& name)
{
    // One line in the tree and in a report's row.
    const QString text = name.simplified();
    // An empty name is not stored, so setting one removes the entry and DeviceName answers with an
    // empty text again.
    if (text.isEmpty())
        FDeviceNames.erase(address);
    else
        FDeviceNames[address] = text;
}

void TComPortItem::MoveDeviceName(int from, int to)
{
    const auto it = FDeviceNames.find(from);
    // A device without a name leaves the target's name as it is; otherwise the moved name replaces
    // what was stored there.
    if (from == to || it == FDeviceNames.end())
        return;
    FDeviceNames[to] = it->second;
    FDeviceNames.erase(from);
}

QString TComPortItem::DeviceNamesText() const
{
    QStringList entries;
    // Percent-encoding keeps a semicolon or equals sign within a name from being read as a
    // separator: Pump 1 at address 5 becomes 5=Pump%201.
    for (const auto& [address, name] : FDeviceNames)
        entries << QStringLiteral("%1=%2").arg(address).arg(QString::fromLatin1(QUrl::toPercentEncoding(name)));
    return entries.join(QLatin1Char(';'));
}

void TComPortItem::SetDeviceNamesText(const QString& text)
{
    FDeviceNames.clear();
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const auto address = IntegerFromText(entry.left(equals));
        // Entries without an equals sign, with nothing before it or with an address that is no
        // integer are skipped, and the rest is still read. A repeated address keeps its last name,
        // and an empty name removes it.
        if (equals > 0 && address)
            SetDeviceName(int(*address), QUrl::fromPercentEncoding(entry.mid(equals + 1).toLatin1()));
    }
}

int TComPortItem::GetBaudrateIndex(quint32 ABaudrate)
{
    const auto it = std::find(Baudrates.begin(), Baudrates.end(), ABaudrate);
    return it == Baudrates.end() ? -1 : int(it - Baudrates.begin());
}

void TComPortItem::SetBaudrate(quint32 ABaudrate)
{
    if (ABaudrate == FBaudrate)
        return;
    // Must come before the search below: for a rate under the first entry upper_bound returns
    // begin, and the step back would leave the table.
    if (ABaudrate < Baudrates.front()) {
        FBaudrate = 9600;
        return;
    }
    // The first entry above the wanted rate, then one back: an exact match is kept, a rate between
    // two entries takes the lower one, and a rate above the last takes the last. This needs the
    // table in ascending order.
    FBaudrate = *(std::upper_bound(Baudrates.begin(), Baudrates.end(), ABaudrate) - 1);
}

QString TComPortItem::Name() const
{
    return IsNetwork() ? Url : QStringLiteral("COM%1").arg(Number);
}

QString TComPortItem::GetFullName() const
{
    return IsNetwork() ? Url : FullNameOf(Number);
}

QString TComPortItem::FullNameOf(int number)
{
    char path[4096];
    const QByteArray folder = ProgramFolder().toLocal8Bit();
    // A number without a mapped device gives an empty path, which Probe reads as a port that does
    // not exist.
    if (qport_path(folder.constData(), number, path, sizeof path) != 0)
        return QString();
    return QString::fromLocal8Bit(path);
}

void TComPortItem::CheckOut()
{
    // A network line has no device node to probe, so it counts as present; this says nothing about
    // whether the other end answers.
    FCOStatus = IsNetwork() ? csExists : Probe(Number);
}

// Works from the number alone and touches no item, so it can run in the thread of
// ProbePortsInBackground.
TComStatus TComPortItem::Probe(int number)
{
    const QString path = FullNameOf(number);
    if (path.isEmpty())
        return csNotExists;
    switch (qport_probe(path.toLocal8Bit().constData())) {
    case QPORT_FREE:
        return csExists;
    case QPORT_BUSY:
        return csExistsUsed;
    case QPORT_NOT_SERIAL:
        return csUnknown;
    default:
        return csNotExists;
    }
}

void TComPortItem::Assign(const TComPortItem& Source, bool WithDevices)
{
    if (&Source == this)
        return;
    Number = Source.Number;
    Url = Source.Url;
    ConnectTimeout = Source.ConnectTimeout;
    FBaudrate = Source.FBaudrate;
    Timeout = Source.Timeout;
    RepeatCount = Source.RepeatCount;
    DataFormat = Source.DataFormat;
    Active = Source.Active;
    // The status is what CheckOut found on this machine; a copy of settings (the saved list at
    // start-up, the live list in the settings dialog) must not overwrite a status already found
    // with one that is stale or was never checked. A fresh copy still takes the source's.
    if (FCOStatus == csUnknown)
        FCOStatus = Source.FCOStatus;
    // An item that already has a catalogue keeps it; one without takes the source's, as Devices
    // cannot build the list otherwise.
    if (!FCatalogue)
        FCatalogue = Source.FCatalogue;
    if (WithDevices) {
        WasFullDevicesDetection = Source.WasFullDevicesDetection;
        // The devices travel as text, so this item builds its own list when it is next asked for.
        // The order matters: SetDetectedDevices discards identities and leaves the device text
        // pending, and SetDeviceIdentities then stores its text beside it.
        SetDetectedDevices(Source.DetectedDevices());
        FDeviceNames = Source.FDeviceNames;
        SetDeviceIdentities(Source.DeviceIdentities());
    } else {
        // The item's own devices stay, but they no longer count as the result of a full detection.
        WasFullDevicesDetection = false;
    }
}

const QStringList& TComPortItem::PublishedProperties(TLineKind kind)
{
    // DetectedDevices stands before DeviceIdentities in both lists: setting the devices discards
    // the identities, so values applied in the opposite order would lose them.
    static const QStringList serial{QStringLiteral("DetectedDevices"), QStringLiteral("DeviceIdentities"),
                                    QStringLiteral("Number"),          QStringLiteral("Baudrate"),
                                    QStringLiteral("Timeout"),         QStringLiteral("RepeatCount"),
                                    QStringLiteral("DataFormat"),      QStringLiteral("Active"),
                                    QStringLiteral("DeviceNames")};
    static const QStringList network{QStringLiteral("DetectedDevices"),
                                     QStringLiteral("DeviceIdentities"),
                                     QStringLiteral("Number"),
                                     QStringLiteral("Url"),
                                     QStringLiteral("Timeout"),
                                     QStringLiteral("ConnectTimeout"),
                                     QStringLiteral("RepeatCount"),
                                     QStringLiteral("Active"),
                                     QStringLiteral("DeviceNames")};
    return kind == TLineKind::Network ? network : serial;
}

QString TComPortItem::PublishedValue(const QString& property) const
{
    if (property == QLatin1String("DetectedDevices"))
        return DetectedDevices();
    if (property == QLatin1String("DeviceNames"))
        return DeviceNamesText();
    if (property == QLatin1String("DeviceIdentities"))
        return DeviceIdentities();
    if (property == QLatin1String("Number"))
        return QString::number(Number);
    if (property == QLatin1String("Url"))
        return Url;
    if (property == QLatin1String("ConnectTimeout"))
        return QString::number(ConnectTimeout);
    if (property == QLatin1String("Baudrate"))
        return QString::number(FBaudrate);
    if (property == QLatin1String("Timeout"))
        return QString::number(Timeout);
    if (property == QLatin1String("RepeatCount"))
        return QString::number(RepeatCount);
    if (property == QLatin1String("DataFormat"))
        return ComDataFormatValueName(DataFormat);
    if (property == QLatin1String("Active"))
        return Active ? QStringLiteral("True") : QStringLiteral("False");
    // An unknown property reads as empty text, which looks the same as a property that is empty.
    return QString();
}

bool TComPortItem::SetPublishedValue(const QString& property, const QString& text)
{
    if (property == QLatin1String("DetectedDevices")) {
        try {
            SetDetectedDevices(text);
        } catch (const EConvertError&) {
            // Reports the malformed text as refused, although SetDetectedDevices has already
            // replaced the old devices with the entries it could read.
            return false;
        }
        return true;
    }
    if (property == QLatin1String("DeviceNames")) {
        SetDeviceNamesText(text);
        return true;
    }
    if (property == QLatin1String("DeviceIdentities")) {
        SetDeviceIdentities(text);
        return true;
    }
    if (property == QLatin1String("Url")) {
        const std::optional<TLineUrl> url = ParseLineUrl(text);
        if (!url)
            return false;
        // Stores the address as the parser writes it back and not as typed, so that comparisons of
        // Url and Name work on one spelling.
        Url = url->Text();
        return true;
    }
    if (property == QLatin1String("DataFormat")) {
        const auto format = ComDataFormatFromValueName(text.trimmed());
        if (format)
            DataFormat = *format;
        return format.has_value();
    }
    if (property == QLatin1String("Active")) {
        const auto value = SettingFromText(TPropertyKind::Boolean, text.trimmed());
        if (value)
            Active = value->toBool();
        return value.has_value();
    }
    // The remaining properties are integers; a text that is no integer is refused before the name
    // is looked at, and the item stays unchanged.
    const auto number = IntegerFromText(text);
    if (!number)
        return false;
    if (property == QLatin1String("Number"))
        Number = *number;
    else if (property == QLatin1String("Baudrate"))
        SetBaudrate(quint32(*number));
    else if (property == QLatin1String("Timeout"))
        Timeout = quint16(*number);
    else if (property == QLatin1String("RepeatCount"))
        RepeatCount = quint16(*number);
    else if (property == QLatin1String("ConnectTimeout"))
        ConnectTimeout = quint16(*number);
    else
        return false;
    return true;
}

void TComPorts::SetCatalogue(const TDeviceCatalogue* catalogue)
{
    FCatalogue = catalogue;
    // Items already in the list get the catalogue too, so that their pending device texts can be
    // built.
    for (const auto& item : FItems)
        item->SetCatalogue(catalogue);
}

TComPortItem& TComPorts::Add(int AComNumber)
{
    // Appends without looking for a duplicate or sorting; callers check the number first and call
    // Sort where order matters. The returned reference survives later additions, since the vector
    // holds pointers and the item itself does not move.
    FItems.push_back(std::make_unique<TComPortItem>(FCatalogue));
    FItems.back()->Number = AComNumber;
    return *FItems.back();
}

void TComPorts::Delete(int Index)
{
    FItems.erase(FItems.begin() + Index);
}

TComPortItem& TComPorts::AddNetworkLine(const QString& url)
{
    // The number after the highest, so that numbers are not reused while lines come and go;
    // after a saved line at the largest number an int holds there is none, and the lowest free
    // one serves.
    std::set<int> taken;
    // Starts one below the first network number, so that a list without network lines gets exactly
    // FirstNetworkNumber. With lines at the first number and two above it, the next is three
    // above, and the gap stays unused.
    int highest = TComPortItem::FirstNetworkNumber - 1;
    for (const auto& item : FItems) {
        taken.insert(item->Number);
        if (item->IsNetwork())
            highest = qMax(highest, item->Number);
    }
    int number =
        highest < std::numeric_limits<int>::max() ? highest + 1 : TComPortItem::FirstNetworkNumber;
    // Needed when counting restarts at the bottom, and when a serial item holds the number; taken
    // therefore includes both kinds.
    while (taken.count(number))
        ++number;
    TComPortItem& line = Add(number);
    line.Url = url;
    line.CheckOut();
    return line;
}

void TComPorts::AssignNetworkLines(const TComPorts& source, bool WithDevices)
{
    // Counts down because Delete shifts the items behind the index, and those have been handled
    // already.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[i]->IsNetwork() && source.IndexByNumber(FItems[i]->Number) < 0)
            Delete(i);
    for (int s = 0; s < source.Count(); ++s) {
        const TComPortItem& line = source.Items(s);
        if (!line.IsNetwork())
            continue;
        const int own = IndexByNumber(line.Number);
        TComPortItem& item = own >= 0 ? Items(own) : Add(line.Number);
        item.Assign(line, WithDevices);
        // Assign keeps a status that is already known, so the line's status is set explicitly
        // after copying.
        item.CheckOut();
    }
    Sort();
}

void TComPorts::DeleteKind(TLineKind kind)
{
    // Removes the items of one kind and keeps the order of the others, which lets serial ports and
    // network lines be replaced separately.
    std::erase_if(FItems, [kind](const auto& item) { return item->Kind() == kind; });
}

int TComPorts::IndexByNumber(int AComNumber) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Number == AComNumber)
            return i;
    return -1;
}

int TComPorts::IndexByName(const QString& AComName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Name() == AComName)
            return i;
    return -1;
}

void TComPorts::AssignSettings(const TComPorts& ASrcComPorts, bool Validate, bool WithDevices)
{
    if (!FCatalogue)
        SetCatalogue(ASrcComPorts.FCatalogue);
    // With Validate the list ends up holding the source's numbers and no others. Without it no
    // item is added or removed, and only numbers present in both lists receive settings.
    if (Validate)
        for (int i = Count() - 1; i >= 0; --i)
            if (ASrcComPorts.IndexByNumber(FItems[i]->Number) < 0)
                Delete(i);
    for (int s = 0; s < ASrcComPorts.Count(); ++s) {
        const TComPortItem& source = ASrcComPorts.Items(s);
        int own = IndexByNumber(source.Number);
        if (own < 0 && Validate) {
            Add(source.Number);
            // Add appends, so the new item is the last one.
            own = Count() - 1;
        }
        if (own >= 0)
            Items(own).Assign(source, WithDevices);
    }
}

void TComPorts::UpdateList(int AComTo, int AComFrom)
{
    TakeStatuses(ProbeAll(NumbersToCheck(AComTo, AComFrom)));
}

std::vector<int> TComPorts::NumbersToCheck(int AComTo, int AComFrom) const
{
    std::vector<int> numbers;
    for (int n = AComFrom; n <= AComTo; ++n)
        numbers.push_back(n);
    // Ports in the list but outside the range are checked as well, or their status would never be
    // refreshed: a range of 1 to 4 with COM7 in the list gives 1, 2, 3, 4, 7.
    for (const auto& item : FItems)
        if (!item->IsNetwork() && (item->Number < AComFrom || item->Number > AComTo))
            numbers.push_back(item->Number);
    return numbers;
}

std::vector<std::pair<int, TComStatus>> TComPorts::ProbeAll(const std::vector<int>& numbers)
{
    std::vector<std::pair<int, TComStatus>> statuses;
    statuses.reserve(numbers.size());
    for (int n : numbers)
        statuses.emplace_back(n, TComPortItem::Probe(n));
    return statuses;
}

// Merges probe results into the list. Numbers without a result keep their items untouched, so a
// partial probe is allowed. Example: COM5 with devices is reported as csNotExists and moves to
// FAbsent; when a later probe finds it, the same item returns to FItems with the new status.
void TComPorts::TakeStatuses(const std::vector<std::pair<int, TComStatus>>& statuses)
{
    const auto gone = [](TComStatus status) {
        // csUnknown counts as gone too: Probe gives it for a node that is no serial port.
        return status == csUnknown || status == csNotExists;
    };
    const auto absentAt = [this](int number) {
        return std::find_if(FAbsent.begin(), FAbsent.end(),
                            [number](const auto& a) { return a->Number == number; });
    };
    for (const auto& [number, status] : statuses) {
        const int i = IndexByNumber(number);
        if (gone(status)) {
            // A port without devices goes; one with devices waits for its adapter.
            if (i >= 0 && !FItems[size_t(i)]->IsNetwork() &&
                !FItems[size_t(i)]->DetectedDevices().isEmpty()) {
                // FAbsent holds one item per number; the one from the list is the newer and
                // replaces an older one.
                if (const auto a = absentAt(number); a != FAbsent.end())
                    FAbsent.erase(a);
                FAbsent.push_back(std::move(FItems[size_t(i)]));
                // The move left a null pointer in this slot, which has to go before IndexByNumber
                // reads the list again.
                FItems.erase(FItems.begin() + i);
            } else if (i >= 0) {
                Delete(i);
            }
            continue;
        }
        if (i < 0) {
            if (const auto a = absentAt(number); a != FAbsent.end()) {
                FItems.push_back(std::move(*a)); // back with its settings and devices
                FAbsent.erase(a);
            } else {
                Add(number);
            }
        }
        // The index is looked up again because i is still -1 for an item that was just added or
        // brought back.
        Items(IndexByNumber(number)).FCOStatus = status;
    }
    Sort();
}

void TComPorts::KeepAbsent(const TComPorts& source)
{
    for (const auto& item : source.FItems) {
        // Skips network lines, ports without devices, and numbers already in the list or parked.
        // What remains is copied with its devices, so the source keeps its own items.
        if (item->IsNetwork() || item->DetectedDevices().isEmpty() || IndexByNumber(item->Number) >= 0 ||
            std::any_of(FAbsent.begin(), FAbsent.end(),
                        [&](const auto& a) { return a->Number == item->Number; }))
            continue;
        FAbsent.push_back(std::make_unique<TComPortItem>(FCatalogue));
        FAbsent.back()->Number = item->Number;
        FAbsent.back()->Assign(*item, true);
    }
}

void TComPorts::AddAbsentOf(const TComPorts& source)
{
    // A port that is present here wins over the parked item of the same number. The source's
    // parked items are copied, not moved.
    for (const auto& absent : source.FAbsent)
        if (IndexByNumber(absent->Number) < 0)
            Add(absent->Number).Assign(*absent, true);
    Sort();
}

void TComPorts::GetNames(QStringList& Names, bool Active) const
{
    Names.clear();
    for (const auto& item : FItems) {
        if (Active && !item->Active)
            continue;
        // A port held by another program is listed with a note, for example COM3 (used), so such
        // an entry no longer equals Name and IndexByName does not find it.
        Names << (item->COStatus() == csExistsUsed
                      ? item->Name() + QStringLiteral(" (%1)").arg(tr("used"))
                      : item->Name());
    }
}

void TComPorts::Sort()
{
    // Stable, so that items sharing a number keep the order in which they were added.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return a->Number < b->Number; });
}

void ProbePortsInBackground(
    std::vector<int> numbers, QObject* receiver,
    std::function<void(const std::vector<std::pair<int, TComStatus>>&)> done)
{
    // Shared by the thread, which fills it, and the finished handler, which reads it; it lives
    // until the last of them is gone. The handler runs only after the probing is over, so the two
    // do not touch it at once.
    auto statuses = std::make_shared<std::vector<std::pair<int, TComStatus>>>();
    QThread* thread = QThread::create(
        [numbers = std::move(numbers), statuses] { *statuses = TComPorts::ProbeAll(numbers); });
    // With receiver as the context, done runs in the receiver's thread, and a receiver destroyed
    // in the meantime is not called. The thread object deletes itself through its own connection
    // in either case.
    QObject::connect(thread, &QThread::finished, receiver,
                     [statuses, done = std::move(done)] { done(*statuses); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
