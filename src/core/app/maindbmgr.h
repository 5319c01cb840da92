#pragma once
#include "core/app/customdbmgr.h"
#include "core/base/dbname.h"

#include <QHash>

// The settings store main.db: one row of table Settings per persisted property.
class TMainDBMgr : public TCustomDBMgr
{
public:
    // main.db in the program folder. Throws EDatabaseError when it cannot be opened or is no
    // SQLite database; such a file is never changed.
    TMainDBMgr();

    // Sets every persisted property that has a row (setting names compare without case), and
    // remembers the properties as loaded.
    void LoadSettings(TDBPersistent& ASettings);
    // Writes the persisted properties in one exclusive transaction, keeping what another program
    // saved meanwhile: a property this program did not change since loading keeps its stored row
    // (a missing row is written), a changed one is written, merged where the property can merge.
    // On any failure it rolls back, keeping the previous rows, and returns false.
    bool SaveSettings(TDBPersistent& ASettings);
    // The same for one property; true when its row was read or written.
    bool LoadSetting(TDBPersistent& ASettings, const QString& APropertyName);
    bool SaveSetting(TDBPersistent& ASettings, const QString& APropertyName);

    // The stored text of a row; empty when the row or its value is missing.
    QString GetSetting(const QString& SettingName);
    void UpdateSetting(const QString& SettingName, const QString& SettingValue);

protected:
    void CreateTables() override;

private:
    QHash<QString, QString> FLoaded; // property texts after loading or saving, by lower-case name
};
