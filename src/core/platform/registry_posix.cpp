#include "core/platform/registry.h"
#include "core/platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Key paths keep their backslashes as group separators of the store.
QString groupOf(const QString& keyPath)
{
    QString g = keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("HKEY_LOCAL_MACHINE/") + g;
}

QString storeFile()
{
    return ProgramFile(QStringLiteral("registry.ini"));
}

QString valueKey(const QString& key, const QString& valueName)
{
    return key + QLatin1Char('/') + valueName;
}

bool synced(QSettings& s, QString& error)
{
    s.sync();
    error = s.status() == QSettings::NoError
                ? QString()
                : QCoreApplication::translate("TRegistryKey", "the file cannot be written");
    return error.isEmpty();
}
} // namespace

TRegistryKey::~TRegistryKey() = default;

QString TRegistryKey::StoreName() const
{
    return QDir::toNativeSeparators(storeFile());
}

TRegistryKey::TRegistryKey(const QString& keyPath, bool create) : FKey(groupOf(keyPath))
{
    // A key exists as soon as the store does; whether it can be written shows on the first write.
    FOpen = create || QFileInfo::exists(storeFile());
}

bool TRegistryKey::WriteBinary(const QString& valueName, const QByteArray& data)
{
    if (!FOpen)
        return false;
    QSettings s(storeFile(), QSettings::IniFormat);
    s.setValue(valueKey(FKey, valueName), data);
    return synced(s, FError);
}

bool TRegistryKey::DeleteValue(const QString& valueName)
{
    if (!FOpen)
        return false;
    QSettings s(storeFile(), QSettings::IniFormat);
    if (!s.contains(valueKey(FKey, valueName)))
        return true;
    s.remove(valueKey(FKey, valueName));
    return synced(s, FError);
}

bool TRegistryKey::ValueExists(const QString& valueName) const
{
    return QSettings(storeFile(), QSettings::IniFormat).contains(valueKey(FKey, valueName));
}

QByteArray TRegistryKey::ReadBinary(const QString& valueName) const
{
    return QSettings(storeFile(), QSettings::IniFormat).value(valueKey(FKey, valueName)).toByteArray();
}
