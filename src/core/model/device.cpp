/*
 * Keeps the devices of a line in ascending address order and tells what is known of each from its
 * registers and identification records. The list travels as text: entries are parsed into type
 * keys, and AddInitialized builds each device from the catalogue and inserts it. Types the
 * catalogue could not be read for wait in FUnreadable, so an address is held either there or by a
 * device, and both go back into the text. SetDeviceIdText finds devices by address, so the list
 * must be filled before it runs.
 */
#include "core/model/device.h"
#include "core/base/eventlog.h"
#include "core/base/integertext.h"
#include "core/base/sqlite.h"
#include "core/model/devinforecords.h"
#include "core/model/convert.h"
#include "core/model/devicecatalogue.h"
#include "core/model/opstatus.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

QString MBIDKey(quint16 mbid)
{
    return QStringLiteral("$") +
           QString::number(mbid, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// When several functions share an ID, the first is given; -1 when there is none.
int TDeviceType::GetDevFunctionIndexByID(int AnID) const
{
    for (size_t i = 0; i < DevFunctions.size(); ++i)
        if (DevFunctions[i].ID == AnID)
            return int(i);
    return -1;
}

QString TDeviceType::NetInfo() const
{
    if (!FNetInfo.isEmpty())
        return FNetInfo;
    // remove works in place, so it runs on a copy and FName keeps its "*".
    QString name = FName;
    return name.remove(QLatin1Char('*'));
}

// The name starts as UnknownName, which GetName and DetectedOnly compare against to tell whether a
// type name has been set.
TDevice::TDevice(TDevices* AParent) : FParent(AParent), FRegs(std::make_unique<TRegisters>(this))
{
    FName = UnknownName();
}


TDevice::~TDevice() = default;

void TDevice::SetReportSlave(std::unique_ptr<TReportSlave> value)
{
    FReportSlave = std::move(value);
}

void TDevice::SetDevInfo(std::unique_ptr<THiRegsDevInfo> value)
{
    FDevInfo = std::move(value);
}

// Also drops the Read Device Identification objects; -1 is the value the statuses start with.
void TDevice::ForgetIdentification()
{
    FDevInfo.reset();
    FReportSlave.reset();
    FDevInfoStatus = -1;
    FReportSlaveStatus = -1;
    FDeviceId.clear();
    FDeviceIdStatus = -1;
}

QString TDevice::GetName() const
{
    // The type's name wins; the slave report's name stands in only while FName is still the
    // unknown one.
    if (FName.compare(UnknownName(), Qt::CaseInsensitive) == 0 && FReportSlave)
        return FReportSlave->DeviceName();
    return FName;
}

quint16 TDevice::GetMaxRegsInBlock() const
{
    // 0 means no limit is given: the type's own goes first, then the report's, and 0 is left when
    // neither has one.
    if (FMaxRegsInBlock != 0)
        return FMaxRegsInBlock;
    return FReportSlave ? FReportSlave->ReportR.MaxRegsCount : 0;
}

QString TDevice::SoftVer() const
{
    // The DevInfo record goes first and the slave report fills in when that is missing or blank.
    // The version number and serial getters below choose in the same order.
    if (FDevInfo && !FDevInfo->SoftVer().isEmpty())
        return FDevInfo->SoftVer();
    return FReportSlave ? FReportSlave->SoftVer() : QString();
}

double TDevice::SoftVerNum() const
{
    // -1 stands for an unknown version, so a record that holds it gives way to the report.
    if (FDevInfo && FDevInfo->SoftVerNum() != -1)
        return FDevInfo->SoftVerNum();
    return FReportSlave ? FReportSlave->SoftVerNum() : -1;
}

QString TDevice::SerialNumber() const
{
    if (FDevInfo && !FDevInfo->SerialNumber().isEmpty())
        return FDevInfo->SerialNumber();
    return FReportSlave ? FReportSlave->SerialNumber() : QString();
}

quint16 TDevice::SerialNumberHi() const
{
    // A half of 0 counts as not given.
    if (FDevInfo && FDevInfo->DevInfoR.SerialHi_BCD != 0)
        return FDevInfo->DevInfoR.SerialHi_BCD;
    return FReportSlave ? FReportSlave->ReportR.SerialNrHiBCD : 0;
}

quint16 TDevice::SerialNumberLo() const
{
    if (FDevInfo && FDevInfo->DevInfoR.SerialLo_BCD != 0)
        return FDevInfo->DevInfoR.SerialLo_BCD;
    return FReportSlave ? FReportSlave->ReportR.SerialNrLoBCD : 0;
}

QString TDevice::UnknownName()
{
    return tr("[Unknown]");
}





bool TDevice::DetectedOnly() const
{
    // An empty register list is not enough, as a new device has one too: a name or a slave report
    // must show that something was detected.
    return FRegs->Count() == 0
           && (FName.compare(UnknownName(), Qt::CaseInsensitive) != 0 || FReportSlave != nullptr);
}

int TDevice::ComNumber() const
{
    // A device its list has let go has no parent, so it gives -1 here and no name in UserName.
    return FParent ? FParent->ComNumber() : -1;
}

QString TDevice::UserName() const
{
    return FParent ? FParent->NameAt(FAddress) : QString();
}

TRegister* TDevice::TagRegister() const
{
    // The catalogue has no mark for it: the register's name tells it.
    static const QRegularExpression tag(QStringLiteral("^tag( number| no\\.?)?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The whole name must match, in any case: "Tag", "tag number", "TAG NO" and "Tag no." do, "Tag
    // list" does not. The first such register that exists is taken.
    for (int i = 0; i < FRegs->Count(); ++i)
        if (TRegister& r = FRegs->Items(i); r.Exists && tag.match(r.Name.trimmed()).hasMatch())
            return &r;
    return nullptr;
}

QString TDevice::TagNumber() const
{
    // Asked while the window paints and reports: a value its format cannot show is no tag.
    TRegister* r = TagRegister();
    QString text, error;
    if (!r || r->DeviceRawValue().IsEmpty() || !r->TryRawToStr(r->DeviceRawValue(), false, &text, &error))
        return {};
    return text;
}

QString TDevice::Marks(bool withSerial) const
{
    return DeviceMarks(UserName(), TagNumber(), withSerial ? SerialNumber() : QString());
}

QString TDevice::NameAndMarks(bool withSerial) const
{
    const QString marks = Marks(withSerial);
    return marks.isEmpty() ? Name() : QStringLiteral("%1 (%2)").arg(Name(), marks);
}

QString DeviceMarks(const QString& name, const QString& tag, const QString& serial)
{
    // Only the parts given enter the list, so no separator is left at an end.
    QStringList marks;
    if (!name.isEmpty())
        marks << TDevice::tr("“%1”", "a name the user gave").arg(name);
    if (!tag.isEmpty())
        marks << TDevice::tr("tag %1").arg(tag);
    if (!serial.isEmpty())
        marks << TDevice::tr("S/N %1").arg(serial);
    return marks.join(QStringLiteral(", "));
}

quint32 TDevice::GetBaudrateFromRegValue(bool FromCurrentValue) const
{
    const TRegister* reg = FRegs->FindRegisterByRegNo(34, 0);
    if (!reg || !reg->ValueList)
        return 0;
    // The register holds a code, not the rate: the code's list text, such as "9 600 baud", names
    // the rate.
    const TRawValue& raw = FromCurrentValue ? reg->CurrentRawValue() : reg->DeviceRawValue();
    return BaudrateFromText(reg->ValueList->FindDescByValue(raw.ToUInt64()));
}

quint32 TDevice::BaudrateFromText(const QString& text)
{
    // Spaces, dots and commas may stand among the digits: "9 600 baud" matches as "9 600 ", and
    // dropping the separators leaves 9600.
    static const QRegularExpression digits(QStringLiteral("(((?<=[ 0-9])([\\d,\\. ]+)(?!\\d))|(\\d))+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[ .,]"));
    QString number = digits.match(text).captured(0);
    number.remove(separators);
    bool ok = false;
    const quint32 rate = number.toUInt(&ok, 10);
    // A text without digits, or a number beyond 32 bits, fails the conversion and gives 0.
    return ok ? rate : 0;
}

QString TDevices::NameAt(int AnAddr) const
{
    if (!FParent || !FNames)
        return {};
    // FNames points to a map kept outside the list and is looked up on each call, so a renamed
    // device shows its new name at once.
    const auto it = FNames->find(AnAddr);
    return it == FNames->end() ? QString() : it->second;
}

TDevices::~TDevices()
{
    // Devices may outlive the list through other holders; Clear resets their FParent, which would
    // otherwise point to a destroyed list.
    Clear();
}

int TDevices::DeviceIndexByAddr(int AnAddr) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->FAddress == AnAddr)
            return i;
    return -1;
}

// With addresses 1, 5 and 9, a 7 goes to index 2 and a 12 to the end, 3. An equal address is
// passed over, so callers first make sure that the address is free.
int TDevices::IndexToInsert(int AnAddr) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->FAddress > AnAddr)
            return i;
    return Count();
}

void TDevices::Delete(int Index)
{
    // Must come before the erase, which may drop the last share and destroy the device. A wrong
    // index throws in at() before anything changes.
    FItems.at(Index)->FParent = nullptr;
    FItems.erase(FItems.begin() + Index);
}

void TDevices::Clear()
{
    // Taking the last one each time spares moving the devices behind it.
    while (!FItems.empty())
        Delete(Count() - 1);
    FUnreadable.clear();
}

void TDevices::TakeFrom(TDevices& found)
{
    for (const std::shared_ptr<TDevice>& device : found.FItems) {
        const int existing = DeviceIndexByAddr(device->FAddress);
        if (existing >= 0)
            Delete(existing);
        // The address now has a real device, so an entry kept only for the text must go.
        FUnreadable.erase(device->FAddress);
        device->FParent = this;
        FItems.insert(FItems.begin() + IndexToInsert(device->FAddress), device);
    }
    // Cleared directly and not through Delete, which would reset the FParent just set on these
    // shared devices.
    found.FItems.clear();
}

void TDevices::KeepUserTypesOf(TDevices& previous)
{
    for (auto it = previous.FItems.begin(); it != previous.FItems.end();) {
        // This share keeps the device alive when its place in previous is erased below.
        const std::shared_ptr<TDevice> device = *it;
        // Devices of shipped types stay in previous, as do those whose address is taken here by a
        // device or an unreadable entry.
        if (!device->IsUserType() || DeviceIndexByAddr(device->FAddress) >= 0 ||
            FUnreadable.count(device->FAddress)) {
            ++it;
            continue;
        }
        // erase returns the next position, so this branch must not advance the iterator again.
        it = previous.FItems.erase(it);
        device->FParent = this;
        FItems.insert(FItems.begin() + IndexToInsert(device->FAddress), device);
    }
    // These entries are copied, and emplace leaves one this list already has at the address
    // untouched.
    for (const auto& [address, type] : previous.FUnreadable)
        if (!type.UserType.isEmpty() && DeviceIndexByAddr(address) < 0)
            FUnreadable.emplace(address, type);
}

TDevice* TDevices::AddInitialized(int AnAddr, quint16 AnMBID, const TDeviceCatalogue& Catalogue)
{
    return AddInitialized(AnAddr, TDeviceTypeKey{AnMBID, {}}, Catalogue);
}

TDevice* TDevices::AddInitialized(int AnAddr, const TDeviceTypeKey& AType,
                                  const TDeviceCatalogue& Catalogue)
{
    // The old device goes before the catalogue is asked, so a failure below leaves no device at
    // the address.
    const int existing = DeviceIndexByAddr(AnAddr);
    if (existing >= 0)
        Delete(existing);
    FUnreadable.erase(AnAddr);
    auto device = std::make_shared<TDevice>(this);
    device->FAddress = AnAddr;
    device->FMBID = AType.MBID;
    device->FUserType = AType.UserType;
    try {
        Catalogue.InitDevice(*device);
    } catch (const std::exception& e) {
        // The device never entered the list, so Delete will not reset this pointer for it.
        device->FParent = nullptr;
        // A catalogue that cannot be read says nothing about the device: keep it for later.
        const bool unreadable = dynamic_cast<const EDatabaseError*>(&e) != nullptr;
        if (unreadable)
            FUnreadable[AnAddr] = AType;
        const QString type =
            AType.UserType.isEmpty() ? MBIDKey(AType.MBID) : QStringLiteral("'%1'").arg(AType.UserType);
        SendToEventsLog(nullptr,
                        (unreadable ? TDevice::tr("Device of type %1 at address %2 is kept but not shown: %3")
                                    : TDevice::tr("Device of type %1 at address %2 was left out: %3"))
                            .arg(type)
                            .arg(AnAddr)
                            .arg(QString::fromUtf8(e.what())),
                        elcError);
        return nullptr;
    }
    const int index = IndexToInsert(AnAddr);
    FItems.insert(FItems.begin() + index, device);
    return device.get();
}

QString TDeviceTypeKey::Text() const
{
    if (UserType.isEmpty())
        return MBIDKey(MBID);
    // Encoding turns ";" and "=" in a name into %3B and %3D, so the list text can still be split
    // at those signs.
    return QStringLiteral("user:") + QString::fromLatin1(QUrl::toPercentEncoding(UserType));
}

std::optional<TDeviceTypeKey> TDeviceTypeKey::FromText(const QString& text)
{
    const QLatin1String user("user:");
    if (text.startsWith(user)) {
        const QString name = QUrl::fromPercentEncoding(text.mid(user.size()).toLatin1());
        // A blank name is refused: with an empty UserType the key would read as a shipped type
        // with MBID 0.
        if (name.trimmed().isEmpty())
            return std::nullopt;
        return TDeviceTypeKey{0, name};
    }
    const auto mbid = IntegerFromText(text);
    if (!mbid)
        return std::nullopt;
    return TDeviceTypeKey{quint16(*mbid), {}};
}

QString TDevices::DetectedDevicesText(const std::map<int, TDeviceTypeKey>& entries)
{
    QStringList texts;
    for (const auto& [address, type] : entries)
        texts << QStringLiteral("%1=%2").arg(address).arg(type.Text());
    return texts.join(QLatin1Char(';'));
}

QString TDevices::DetectedDevicesText() const
{
    // Starts with the kept entries and adds the devices; the map brings both into address order.
    std::map<int, TDeviceTypeKey> entries = FUnreadable;
    for (const auto& d : FItems)
        entries[d->FAddress] = TDeviceTypeKey{d->FMBID, d->FUserType};
    return DetectedDevicesText(entries);
}

std::map<int, TDeviceTypeKey> TDevices::ParseDetectedDevicesText(const QString& text,
                                                                std::map<int, TDeviceTypeKey>* entries)
{
    std::map<int, TDeviceTypeKey> own;
    // Parsing writes straight into the caller's map when there is one, so the entries before a bad
    // one survive the throw.
    std::map<int, TDeviceTypeKey>& parsed = entries ? *entries : own;
    parsed.clear();
    if (text.isEmpty())
        return parsed;
    QStringList items = text.split(QLatin1Char(';'));
    // The order is that of text, not of numbers: "10=$0002" comes before "9=$0001". It decides
    // which entries precede a bad one and which duplicate wins: of "1=$0102" and "1=$0103" the
    // second stays.
    std::sort(items.begin(), items.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& item : items) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const auto address = IntegerFromText(item.left(eq < 0 ? item.size() : eq));
        // An entry without "=" has no type and is refused below, and so is the empty one a
        // trailing ";" leaves.
        const auto type = eq < 0 ? std::nullopt : TDeviceTypeKey::FromText(item.mid(eq + 1));
        if (!address || !type)
            throw EConvertError(TDevice::tr("'%1' is not a valid device entry").arg(item));
        parsed[int(*address)] = *type;
    }
    return parsed;
}

void TDevices::SetDetectedDevicesText(const QString& text, const TDeviceCatalogue& Catalogue)
{
    Clear();
    // Declared outside the try so that the handler can still add what was parsed before the bad
    // entry, then pass the error on.
    std::map<int, TDeviceTypeKey> entries;
    try {
        ParseDetectedDevicesText(text, &entries);
    } catch (const EConvertError&) {
        for (const auto& [address, type] : entries)
            AddInitialized(address, type, Catalogue);
        throw;
    }
    for (const auto& [address, type] : entries)
        AddInitialized(address, type, Catalogue);
}

QString TDevices::DeviceIdText() const
{
    QStringList entries;
    for (const auto& d : FItems) {
        // An exception reply is an answer too, so it is kept like a completed one.
        if (!d->IsUserType() || (d->FDeviceIdStatus != mbsDone && d->FDeviceIdStatus != mbsException))
            continue;
        QStringList objects;
        // Encoded values cannot contain the signs that separate entries, objects and ids.
        for (const auto& [id, value] : d->FDeviceId)
            objects << QStringLiteral("%1=%2").arg(id).arg(QString::fromLatin1(QUrl::toPercentEncoding(value)));
        entries << QStringLiteral("%1=%2").arg(d->FAddress).arg(d->FDeviceIdStatus) +
                       (objects.isEmpty() ? QString() : QLatin1Char(':') + objects.join(QLatin1Char(',')));
    }
    return entries.join(QLatin1Char(';'));
}

void TDevices::SetDeviceIdText(const QString& text)
{
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // For "9=4:0=Acme,1=IO-8" the head is "9=4", address 9 with status 4, and the objects
        // follow the first colon.
        const QString head = entry.section(QLatin1Char(':'), 0, 0);
        const auto address = IntegerFromText(head.section(QLatin1Char('='), 0, 0));
        const auto status = IntegerFromText(head.section(QLatin1Char('='), 1));
        const int index = address ? DeviceIndexByAddr(int(*address)) : -1;
        if (index < 0 || !status || !Items(index).IsUserType())
            continue;
        TDeviceIdObjects objects;
        bool whole = true;
        for (const QString& object : entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const auto id = IntegerFromText(object.section(QLatin1Char('='), 0, 0));
            // One bad object spoils the entry for good, as whole never turns true again. The test
            // of id comes before its value is read, since it may be empty.
            whole = whole && id && *id >= 0 && *id <= 0xFF && object.contains(QLatin1Char('='));
            if (whole)
                objects.emplace_back(quint8(*id), QUrl::fromPercentEncoding(object.section(QLatin1Char('='), 1).toLatin1()));
        }
        if (!whole)
            continue;
        // The device is changed only once its entry was read in full, so a rejected entry leaves
        // the earlier status and objects in place.
        TDevice& d = Items(index);
        d.FDeviceIdStatus = int(*status);
        d.FDeviceId = std::move(objects);
    }
}
