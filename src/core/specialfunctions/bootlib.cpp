#include "core/specialfunctions/bootlib.h"
#include "core/model/devinforecords.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <tuple>

// Only declared in the header, which keeps QLibrary out of it. The function pointers hold good
// only while Lib stays loaded.
struct TBootLib::TFunctions
{
    QLibrary Lib;
    decltype(&::SxL_Load) SxL_Load = nullptr;
    decltype(&::SxL_GetProgInfo) SxL_GetProgInfo = nullptr;
    decltype(&::SxL_Connect) SxL_Connect = nullptr;
    decltype(&::SxL_GetDevInfo) SxL_GetDevInfo = nullptr;
    decltype(&::SxL_UpdatePage) SxL_UpdatePage = nullptr;
    decltype(&::SxL_Close) SxL_Close = nullptr;

    bool Bind(const QString& path)
    {
        Lib.setFileName(path);
        if (!Lib.load())
            return false;
// The one name serves as member, as the type declared in bootpack.h and as the exported symbol. A
// missing export resolves to null, which the check after the list catches.
#define QUILLON_BIND(f) f = reinterpret_cast<decltype(f)>(Lib.resolve(#f))
        QUILLON_BIND(SxL_Load);
        QUILLON_BIND(SxL_GetProgInfo);
        QUILLON_BIND(SxL_Connect);
        QUILLON_BIND(SxL_GetDevInfo);
        QUILLON_BIND(SxL_UpdatePage);
        QUILLON_BIND(SxL_Close);
#undef QUILLON_BIND
        if (SxL_Load && SxL_GetProgInfo && SxL_Connect && SxL_GetDevInfo && SxL_UpdatePage &&
            SxL_Close)
            return true;
        Lib.unload();
        return false;
    }
};

namespace {
// Every binding of a library reaches the same loaded image: lookups and the programming of a
// device take turns through this registry.
struct TLibraryRegistry
{
    // Not recursive: Release takes it itself, so it must be called before the caller locks.
    QMutex Lock;
    // Holds canonical files, as the keys of Found do, so that bindings through different links to
    // one file see the same reservation. Bindings counts by absolute path instead.
    QSet<QString> Reserved; // library files that a binding programs with
    // library file and firmware ID -> program info and page map
    QHash<QString, std::pair<TProgInfoR, std::array<quint8, SXL_PAGES>>> Found;
    // Library path -> its bindings. QLibrary unloads a path that one of its objects unloads,
    // although others still use it; the last binding to go unloads it.
    QHash<QString, int> Bindings;
};

TLibraryRegistry& Registry()
{
    static TLibraryRegistry registry;
    return registry;
}
} // namespace

// Defined here, like the destructor, because the unique_ptr member needs the complete TFunctions.
TBootLib::TBootLib() = default;

TBootLib::~TBootLib()
{
    Unbind();
}

QString TBootLib::FirmwareFile(const QString& libraryName)
{
    const QDir firmwares(ProgramLibraryFile(QStringLiteral("Firmwares")));
    const QString direct = firmwares.filePath(libraryName);
    // "abc.dll" stays as it is when that file exists and otherwise becomes "libabc.so". The result
    // need not exist; SetLibraryPath checks that.
    if (!libraryName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) ||
        QFileInfo::exists(direct))
        return direct;
    return firmwares.filePath(QStringLiteral("lib%1.so").arg(libraryName.chopped(4)));
}

bool TBootLib::Bound() const
{
    return FLib != nullptr;
}

void TBootLib::Release()
{
    if (!FReserved)
        return;
    QMutexLocker lock(&Registry().Lock);
    Registry().Reserved.remove(FLibraryFile);
    FReserved = false;
}

// The registry does not say who reserved a file, so the binding's own FReserved tells its own
// reservation from another's.
bool TBootLib::ReservedByOther() const
{
    return !FReserved && Registry().Reserved.contains(FLibraryFile);
}

// Release comes first because it needs FLibraryFile, which is cleared below. With two bindings of
// a path the count goes from 2 to 1 and the image stays loaded, as destroying a QLibrary does not
// unload it; the second one to go reaches 0 and unloads.
void TBootLib::Unbind()
{
    Release();
    if (FLib) {
        QMutexLocker lock(&Registry().Lock);
        if (--Registry().Bindings[FLibraryPath] == 0) {
            Registry().Bindings.remove(FLibraryPath);
            FLib->Lib.unload();
        }
    }
    FLib.reset();
    FLibraryPath.clear();
    FLibraryFile.clear();
    FConnected = false;
}

bool TBootLib::SetLibraryPath(const QString& path)
{
    if (path.isEmpty()) {
        Unbind();
        return true;
    }
    const QString full = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(full).isFile())
        return false;
    // Binding the same path again changes nothing, so a connection or reservation survives it.
    if (FLib && full == FLibraryPath)
        return true;
    Unbind();
    auto lib = std::make_unique<TFunctions>();
    if (!lib->Bind(full))
        return false;
    // The members and the count are set only after every export was found; Unbind relies on a set
    // FLib meaning that this path was counted.
    FLib = std::move(lib);
    FLibraryPath = full;
    FLibraryFile = QFileInfo(full).canonicalFilePath();
    QMutexLocker lock(&Registry().Lock);
    ++Registry().Bindings[FLibraryPath];
    return true;
}

void TBootLib::SetComPortParams(quint8 ANum, quint32 ABaudrate, bool ASlowdown)
{
    ComPortNum = ANum;
    ComPortBaudrate = ABaudrate;
    ComPortSlowdown = ASlowdown;
}

quint16 TBootLib::Connect(quint8 AComNum, quint32 ABaudrate, bool ASlowdown)
{
    if (FConnected && FLib && FLib->SxL_Close() == SXL_OK)
        FConnected = false;
    if (AComNum == 0 || ABaudrate == 0 || !FLib)
        return SXL_PORT;
    // The library takes a speed code, not a baud rate.
    const quint16 result = FLib->SxL_Connect(AComNum, BaudrateToMaxSpeed(ABaudrate, ASlowdown));
    if (result == SXL_OK)
        FConnected = true;
    return result;
}

quint16 TBootLib::Connect()
{
    return Connect(ComPortNum, ComPortBaudrate, ComPortSlowdown);
}

// Gives up the binding's own reservation first, even when nothing is connected. The lock covers
// only the check and is free again before the library closes the port.
quint16 TBootLib::Disconnect()
{
    Release();
    if (!FLib)
        return SXL_OK;
    {
        // Closing would take the port and the image from the update that runs.
        QMutexLocker lock(&Registry().Lock);
        if (ReservedByOther())
            return SXL_OK;
    }
    const quint16 result = FLib->SxL_Close();
    if (result == SXL_OK)
        FConnected = false;
    return result;
}

bool TBootLib::ReserveForProgramming()
{
    if (!FLib)
        return false;
    // Check and insertion happen under one lock, so two bindings cannot both succeed. The holder
    // may call again and gets true.
    QMutexLocker lock(&Registry().Lock);
    if (ReservedByOther())
        return false;
    Registry().Reserved.insert(FLibraryFile);
    FReserved = true;
    return true;
}

bool TBootLib::GetProgInfo(const QByteArray& AFirmwareIDString)
{
    if (!FLib || AFirmwareIDString.isEmpty())
        return false;
    TLibraryRegistry& registry = Registry();
    // Held across the library calls too, so no other binding can reserve the library between the
    // check and the load that replaces its image.
    QMutexLocker lock(&registry.Lock);
    const QString key = FLibraryFile + QLatin1Char('\n') + QString::fromLatin1(AFirmwareIDString);
    if (ReservedByOther()) {
        const auto found = registry.Found.constFind(key);
        if (found == registry.Found.constEnd())
            return false;
        std::tie(ProgInfoR, PageMap) = *found;
        return true;
    }
    if (FLib->SxL_Load(SXL_LOAD_BUILTIN, AFirmwareIDString.constData(), PageMap.data()) != SXL_OK ||
        FLib->SxL_GetProgInfo(&ProgInfoR) != SXL_OK)
        return false;
    // Only successful lookups are kept; while another binding programs, a firmware ID not looked
    // up before therefore gives false.
    registry.Found.insert(key, {ProgInfoR, PageMap});
    return true;
}

quint16 TBootLib::GetDevInfo(TDevInfoR& DevInfo)
{
    return FLib ? FLib->SxL_GetDevInfo(&DevInfo) : quint16(SXL_NOT_CONNECTED);
}

quint16 TBootLib::UpdatePage(quint16 PageNum)
{
    return FLib ? FLib->SxL_UpdatePage(PageNum) : quint16(SXL_NOT_CONNECTED);
}

// Sends each page up to the last one without consulting PageMap. Unbound, the first UpdatePage
// ends it with SXL_NOT_CONNECTED.
quint16 TBootLib::UploadFirmware(const QString& uCType, quint16 devicePages,
                                 const std::function<bool(quint16 page, quint16 last)>& beforePage)
{
    const quint16 last = LastPageToProgram(uCType, devicePages);
    for (quint16 page = 0; page <= last; ++page) {
        if (beforePage && !beforePage(page, last))
            return SXL_WRITE_NAK;
        if (const quint16 result = UpdatePage(page))
            return result;
    }
    return SXL_OK;
}

quint16 TBootLib::uCToMaxPageIdx(const QString& uCType)
{
    // The microcontrollers known so far all keep their firmware below page 1020.
    static const QHash<QString, quint16> lastPage{{QStringLiteral("2561"), 1019}};
    // A type not in the table gets 1019 as well.
    return lastPage.value(uCType, 1019);
}

quint16 TBootLib::PageCountOf(const TDevInfoR& devInfo)
{
    return devInfo.BootVer_Hi <= 1 ? 512 : 1024;
}

quint16 TBootLib::LastPageToProgram(const QString& uCType, quint16 devicePages)
{
    // 512 pages give 507 and 1024 give 1019, leaving the last four alone. Raising the count to at
    // least 5 keeps the subtraction from wrapping round: 3 pages give 0, not a huge page number.
    return std::min<quint16>(uCToMaxPageIdx(uCType),
                             quint16(std::max(devicePages, quint16(5)) - 5));
}

int TBootLib::LastImagePage() const
{
    for (int page = SXL_PAGES - 1; page >= 0; --page)
        if (PageMap[size_t(page)])
            return page;
    return -1;
}

// 115200 and above give 0, 57600 up to there 1, anything slower 2; ASlowdown forces 2 at every
// rate.
quint8 TBootLib::BaudrateToMaxSpeed(quint32 ABaudrate, bool ASlowdown)
{
    if (ASlowdown)
        return 2;
    if (ABaudrate >= 115200)
        return 0;
    return ABaudrate >= 57600 ? 1 : 2;
}

quint32 TBootLib::MaxSpeedToBaudrate(quint8 AMaxSpeed)
{
    // Code 3 is understood here although BaudrateToMaxSpeed yields only 0 to 2.
    switch (AMaxSpeed) {
    case 0:
        return 115200;
    case 1:
        return 57600;
    case 3:
        return 19200;
    default:
        return 38400;
    }
}

QString ProgInfoVersionText(const TProgInfoR& info)
{
    if (!(info.Flags & 2))
        return QString();
    // The version bytes are written as hexadecimal digits, the low one padded to two: 0x01 and
    // 0x02 with build 3 give "1.02 (b.3)".
    return QStringLiteral("%1.%2 (b.%3)")
        .arg(QString::number(info.Ver_Hi, 16).toUpper(),
             QStringLiteral("%1").arg(info.Ver_Lo, 2, 16, QLatin1Char('0')).toUpper())
        .arg(info.Build);
}

double ProgInfoVersionNum(const TProgInfoR& info)
{
    QString text = ProgInfoVersionText(info);
    if (text.isEmpty())
        return -1;
    text.remove(QLatin1String(" (b.")).remove(QLatin1Char(')'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

QString ProgInfoNameText(const TProgInfoR& info)
{
    QString name;
    for (char c : info.Name) {
        if (c == 0)
            break;
        // The cast matters where char is signed, since 0xFF would then compare as -1. Characters
        // after such a byte are still taken.
        if (uchar(c) != 0xFF)
            name += QLatin1Char(c);
    }
    return name;
}

bool ProgInfoFitsSerial(const TProgInfoR& info, quint32 serial)
{
    if (info.MinSerial == 0 && info.MaxSerial == 0)
        return true;
    // With a range from 0x100 and an upper end of 0, 0x150 fits and 0x99 does not. BCD digits keep
    // their order when compared as plain integers.
    return serial >= info.MinSerial && (info.MaxSerial == 0 || serial <= info.MaxSerial);
}

QString SerialNumberText(quint32 serial)
{
    // 0x00120345 is split into 0x0012 and 0x0345.
    return FormatSerial(quint16(serial >> 16), quint16(serial));
}

QString ProgInfoVersusDevice(const TProgInfoR& info, const QString& deviceVersion,
                             double deviceVersionNum)
{
    const double image = ProgInfoVersionNum(info);
    const QString runs = deviceVersion.isEmpty()
                             ? QCoreApplication::translate("TBootLib", "an unknown version")
                             : deviceVersion;
    const QString which =
        image <= 0 || deviceVersionNum < 0 ? QString()
        : image < deviceVersionNum ? QCoreApplication::translate("TBootLib", ", an older version")
        : image == deviceVersionNum ? QCoreApplication::translate("TBootLib", ", the same version")
                                    : QCoreApplication::translate("TBootLib", ", a newer version");
    return QCoreApplication::translate("TBootLib", "The device runs %1; the image holds %2%3.")
        .arg(runs, ProgInfoVersionText(info), which);
}

QString ProgInfoDescription(const TProgInfoR& info)
{
    QString range;
    if (info.MinSerial == 0 && info.MaxSerial == 0)
        range = QCoreApplication::translate("TBootLib", "for every serial number");
    else if (info.MaxSerial == 0)
        range = QCoreApplication::translate("TBootLib", "for serial numbers from %1")
                    .arg(SerialNumberText(info.MinSerial));
    else
        range = QCoreApplication::translate("TBootLib", "for serial numbers %1 to %2")
                    .arg(SerialNumberText(info.MinSerial), SerialNumberText(info.MaxSerial));
    const QString version = ProgInfoVersionText(info);
    // One arg call fills all three places at once, so a "%2" inside the image's name is not taken
    // for a place marker.
    return QCoreApplication::translate("TBootLib", "\"%1\", version %2, %3")
        .arg(ProgInfoNameText(info),
             version.isEmpty() ? QCoreApplication::translate("TBootLib", "unknown") : version,
             range);
}
