/*
 * Answers the same questions from the registry: Local puts the root key in front of a path, keyOf
 * and valueOf split it at its last slash, and TKey opens the key for the length of one call. Link,
 * owner and group questions get fixed answers, and MayOpen goes to the device itself without the
 * root key.
 */
#include "core/doctor/sysview.h"

#include <windows.h>

namespace {
// The pointer leads into the string's own buffer, so it is good only while that string lives
// unchanged; a temporary passed in lasts until the end of the calling expression.
const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// A key of HKEY_LOCAL_MACHINE, open for reading while in scope.
struct TKey
{
    explicit TKey(const QString& path)
    {
        QString native = path;
        native.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Registry key paths have no leading backslash, so a path written as /A/B opens A\B.
        while (native.startsWith(QLatin1Char('\\')))
            native.remove(0, 1);
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(native), 0, KEY_READ, &Handle) != ERROR_SUCCESS)
            Handle = nullptr;
    }
    ~TKey()
    {
        if (Handle)
            RegCloseKey(Handle);
    }
    // A copy would close the same handle a second time.
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    HKEY Handle = nullptr;
};

// A/B/C gives the key A/B, and valueOf gives C. Only the key's slashes are turned later, so a
// value name that itself contains backslashes reaches the registry unchanged.
QString keyOf(const QString& path)
{
    return path.section(QLatin1Char('/'), 0, -2);
}

QString valueOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}
} // namespace

TSysView::TSysView(const QString& root) : FRoot(root == QLatin1String("/") ? QString() : root) {}

TSysView::~TSysView() = default;

QString TSysView::Local(const QString& path) const
{
    return FRoot.isEmpty() ? path : FRoot + QLatin1Char('/') + path;
}

QString TSysView::ReadText(const QString& path) const
{
    TKey key(Local(keyOf(path)));
    if (!key.Handle)
        return QString();
    DWORD type = 0;
    wchar_t data[1024];
    // Counted in bytes, one character short of the buffer; a longer value makes the query fail and
    // reads as empty.
    DWORD size = sizeof data - sizeof data[0];
    if (RegQueryValueExW(key.Handle, wide(valueOf(path)), nullptr, &type,
                         reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return QString();
    if (type == REG_DWORD && size == sizeof(DWORD))
        return QString::number(*reinterpret_cast<const DWORD*>(data));
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return QString();
    // The stored size may include the terminating zero, or the text may lack one: COM3 saved in 10
    // bytes gives five characters, and cutting at the first zero leaves four.
    return QString::fromWCharArray(data, int(size / sizeof data[0])).section(QChar(0), 0, 0).trimmed();
}

QString TSysView::ReadLink(const QString&) const
{
    return QString();
}

QString TSysView::Resolve(const QString& path) const
{
    return path;
}

QString TSysView::CanonicalFolder(const QString& path) const
{
    return keyOf(path);
}

QStringList TSysView::List(const QString& folder) const
{
    TKey key(Local(folder));
    QStringList names;
    if (!key.Handle)
        return names;
    wchar_t name[16384];
    for (DWORD i = 0;; ++i) {
        // The call overwrites length with the size of the name it found, so the full buffer size
        // is set again for each entry.
        DWORD length = DWORD(std::size(name));
        if (RegEnumKeyExW(key.Handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names << QString::fromWCharArray(name, int(length));
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = DWORD(std::size(name));
        if (RegEnumValueW(key.Handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names << QString::fromWCharArray(name, int(length));
    }
    return names;
}

bool TSysView::Exists(const QString& path) const
{
    // A path may name a key or a value: it is tried as a key first, then as a value of its parent
    // key.
    if (TKey(Local(path)).Handle)
        return true;
    TKey key(Local(keyOf(path)));
    return key.Handle && RegQueryValueExW(key.Handle, wide(valueOf(path)), nullptr, nullptr,
                                          nullptr, nullptr) == ERROR_SUCCESS;
}

bool TSysView::Owner(const QString&, TFileOwner&) const
{
    return false;
}

QString TSysView::GroupName(uint) const
{
    return QString();
}

// A COM port opens for one program at a time: it fails while another one has it.
bool TSysView::MayOpen(const QString& path) const
{
    QString device = path;
    device.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Share mode 0 asks for the device exclusively, so the handle is closed at once to leave the
    // port free for others.
    const HANDLE h = CreateFileW(wide(device), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

qint64 TSysView::OwnProcessId() const
{
    return qint64(GetCurrentProcessId());
}
