#include "core/app/maindbmgr.h"
#include "core/base/settingtext.h"

#include <QDebug>

namespace {
const QString selectAll = QStringLiteral("select * from Settings;");
const QString selectOne =
    QStringLiteral("select SettingValue from Settings where SettingName=:SettingName;");
const QString replaceOne = QStringLiteral("replace into Settings values(:SettingName,:SettingValue);");

// Non-simple properties get the raw text and judge it themselves. For simple ones, text that does
// not convert leaves the current value in place.
void setFromStored(const TAtDBName& property, const QString& stored)
{
    if (!property.SimpleType()) {
        property.Write(stored);
        return;
    }
    if (const auto value = SettingFromText(property.Kind, stored))
        property.Write(*value);
    else
        qWarning().noquote() << "Setting" << property.Name << "keeps its value: not a Boolean:" << stored;
}

QString storedText(const TAtDBName& property)
{
    return property.SimpleType() ? SettingToText(property.Kind, property.Read())
                                 : property.Read().toString();
}

// The result points into the given list, so the caller must keep that list alive while using it.
const TAtDBName* find(const QList<TAtDBName>& properties, const QString& name)
{
    for (const TAtDBName& p : properties)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}
} // namespace

TMainDBMgr::TMainDBMgr() : TCustomDBMgr(QStringLiteral("main.db"), QString(), false)
{
    // By now the object is a TMainDBMgr, so CreateSchema reaches the CreateTables below.
    CreateSchema();
}

void TMainDBMgr::CreateTables()
{
    TCustomDBMgr::CreateTables();
    DB().Exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Settings (SettingName TEXT UNIQUE NOT NULL, SettingValue TEXT);"
        "CREATE INDEX IF NOT EXISTS settings_name_idx ON Settings(SettingName);"));
}

void TMainDBMgr::LoadSettings(TDBPersistent& ASettings)
{
    // The rows drive the loading: a property without a row keeps its current value, and a row that
    // matches no property is passed over.
    const QList<TAtDBName> properties = ASettings.DBProperties();
    {
        // The block ends the statement before CloseDB takes its connection away.
        SqliteStatement rows(DB(), selectAll);
        while (rows.Next()) {
            if (rows.IsNull(QStringLiteral("SettingName")))
                continue;
            const QString name = rows.Text(QStringLiteral("SettingName"));
            for (const TAtDBName& p : properties)
                if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
                    setFromStored(p, rows.Text(QStringLiteral("SettingValue")));
        }
    }
    CloseDB();
    FLoaded.clear();
    // Taken from the properties and not from the rows, so a value that was refused or is written
    // differently does not look changed at the next save.
    for (const TAtDBName& p : properties)
        FLoaded.insert(p.Name.toLower(), storedText(p));
}

bool TMainDBMgr::SaveSettings(TDBPersistent& ASettings)
{
    const QList<TAtDBName> properties = ASettings.DBProperties();
    try {
        // The stored rows are read inside the same transaction that writes, and leaving without a
        // commit undoes the writes.
        SqliteTransaction transaction(DB());
        QHash<QString, QString> stored;
        {
            SqliteStatement rows(DB(), selectAll);
            while (rows.Next())
                stored.insert(rows.Text(QStringLiteral("SettingName")).toLower(), rows.Text(QStringLiteral("SettingValue")));
        }
        QHash<QString, QString> saved;
        {
            SqliteStatement write(DB(), replaceOne);
            for (const TAtDBName& p : properties) {
                const QString key = p.Name.toLower(), ours = storedText(p);
                saved.insert(key, ours);
                const auto loaded = FLoaded.constFind(key);
                const auto now = stored.constFind(key);
                // A property that FLoaded does not know, as before the first load, counts as
                // changed.
                const bool changed = loaded == FLoaded.constEnd() || *loaded != ours;
                // An unchanged value is left alone, even if the row differs by now, so another
                // program's newer value is kept. A missing row is still written.
                if (!changed && now != stored.constEnd())
                    continue;
                // Merging needs a change on both sides: loaded A, ours B and stored C gives
                // Merge(A, B, C). If the row still holds A, or the property has no Merge, ours is
                // written as it is.
                const bool merge = changed && p.Merge && loaded != FLoaded.constEnd() && now != stored.constEnd() && *now != *loaded;
                write.Bind(":SettingName", p.Name);
                write.Bind(":SettingValue", merge ? p.Merge(*loaded, ours, *now) : ours);
                write.Execute();
            }
        }
        if (!transaction.Commit())
            return false;
        // Replaced only after the commit, so a failed save is compared with the old base again. It
        // holds our text and not the merged one, because the properties in memory did not take
        // over what was merged in.
        FLoaded = saved;
        return true;
    } catch (const EDatabaseError& e) {
        // The transaction rolled back: the previous rows stay.
        qWarning().noquote() << "Settings not saved:" << e.what();
        return false;
    }
}

// True means that a row exists, even if its text was refused and the property kept its value.
bool TMainDBMgr::LoadSetting(TDBPersistent& ASettings, const QString& APropertyName)
{
    const QList<TAtDBName> properties = ASettings.DBProperties();
    const TAtDBName* p = find(properties, APropertyName);
    if (!p)
        return false;
    bool found = false;
    {
        SqliteStatement row(DB(), selectOne);
        row.Bind(":SettingName", p->Name);
        if (row.Next()) {
            found = true;
            setFromStored(*p, row.Text(0));
        }
    }
    CloseDB();
    return found;
}

bool TMainDBMgr::SaveSetting(TDBPersistent& ASettings, const QString& APropertyName)
{
    const QList<TAtDBName> properties = ASettings.DBProperties();
    const TAtDBName* p = find(properties, APropertyName);
    if (!p)
        return false;
    SqliteStatement write(DB(), replaceOne);
    write.Bind(":SettingName", p->Name);
    write.Bind(":SettingValue", storedText(*p));
    write.Execute();
    return true;
}

// A missing row and an empty value both come back as an empty string.
QString TMainDBMgr::GetSetting(const QString& SettingName)
{
    QString value;
    {
        SqliteStatement row(DB(), selectOne);
        row.Bind(":SettingName", SettingName);
        if (row.Next())
            value = row.Text(0);
    }
    CloseDB();
    return value;
}

void TMainDBMgr::UpdateSetting(const QString& SettingName, const QString& SettingValue)
{
    {
        // The statement has to end before the connection is closed, hence the block.
        SqliteStatement write(DB(), replaceOne);
        write.Bind(":SettingName", SettingName);
        write.Bind(":SettingValue", SettingValue);
        write.Execute();
    }
    CloseDB();
}
