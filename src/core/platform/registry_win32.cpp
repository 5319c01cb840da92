#include "core/platform/registry.h"

#include <QCoreApplication>

#include <windows.h>

namespace {
HKEY handle(void* h)
{
    return static_cast<HKEY>(h);
}

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// What a failed call means to the user; only an administrator may write HKEY_LOCAL_MACHINE.
QString reason(LSTATUS status)
{
    if (status == ERROR_SUCCESS)
        return QString();
    if (status == ERROR_ACCESS_DENIED)
        return QCoreApplication::translate("TRegistryKey",
                                           "only an administrator may change this setting");
    return qt_error_string(int(status));
}
} // namespace

TRegistryKey::TRegistryKey(const QString& keyPath, bool create) : FKey(keyPath)
{
    HKEY key = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide(keyPath), 0, nullptr, 0,
                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
               : RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(keyPath), 0, KEY_READ | KEY_WRITE, &key);
    // Without the right to write, the key can still be read.
    if (status == ERROR_ACCESS_DENIED &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(keyPath), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        FHandle = key;
        FOpen = true;
        FError = reason(status);
        return;
    }
    FError = reason(status);
    FOpen = status == ERROR_SUCCESS;
    FHandle = FOpen ? key : nullptr;
}

TRegistryKey::~TRegistryKey()
{
    if (FHandle)
        RegCloseKey(handle(FHandle));
}

QString TRegistryKey::StoreName() const
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + FKey;
}

bool TRegistryKey::WriteBinary(const QString& valueName, const QByteArray& data)
{
    if (!FOpen)
        return false;
    const LSTATUS status =
        RegSetValueExW(handle(FHandle), wide(valueName), 0, REG_BINARY,
                       reinterpret_cast<const BYTE*>(data.constData()), DWORD(data.size()));
    FError = reason(status);
    return status == ERROR_SUCCESS;
}

bool TRegistryKey::DeleteValue(const QString& valueName)
{
    if (!FOpen)
        return false;
    const LSTATUS status = RegDeleteValueW(handle(FHandle), wide(valueName));
    FError = status == ERROR_FILE_NOT_FOUND ? QString() : reason(status);
    return FError.isEmpty();
}

bool TRegistryKey::ValueExists(const QString& valueName) const
{
    return FOpen && RegQueryValueExW(handle(FHandle), wide(valueName), nullptr, nullptr, nullptr,
                                     nullptr) == ERROR_SUCCESS;
}

QByteArray TRegistryKey::ReadBinary(const QString& valueName) const
{
    DWORD size = 0;
    if (!FOpen || RegQueryValueExW(handle(FHandle), wide(valueName), nullptr, nullptr, nullptr,
                                   &size) != ERROR_SUCCESS)
        return {};
    QByteArray data(int(size), '\0');
    if (RegQueryValueExW(handle(FHandle), wide(valueName), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return {};
    data.resize(int(size));
    return data;
}
