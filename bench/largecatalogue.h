#pragma once
// A catalogue with one device type of 500 registers, in a program folder of its own.
#include "core/base/sqlite.h"
#include "core/catalogue/typesdbmgr.h"

#include <QTemporaryDir>

// 500 registers; every second one has a braced expression in its name, a read script with a
// source register, a write script and a point script.
struct LargeCatalogue
{
    QTemporaryDir dir;
    LargeCatalogue()
    {
        qputenv("QUILLON_HOME", dir.path().toLocal8Bit());
        { TTypesDBMgr schema; }
        SqliteDatabase db(dir.filePath(QStringLiteral("types.db")));
        QString sql = QStringLiteral("BEGIN; INSERT INTO Devices (ID, MBID, Name) VALUES (1, '$0101', 'Large');");
        for (int i = 1; i <= 500; ++i) {
            const bool scripted = i % 2 == 0;
            sql += QStringLiteral("INSERT INTO Regs (ID, RegNo, RegCount, Format, RW, Name, SrcRegs, ReadCode, WriteCode, Point, MinValue, MaxValue) "
                                  "VALUES (%1, '%2', 1, '3', 0, '%3', '%4', '%5', '%6', '%7', '0', '65535');"
                                  "INSERT INTO DevRegs (RNo, DID, RID, Views) VALUES (%1, 1, %1, '0;1');")
                       .arg(i)
                       .arg(i)
                       .arg(scripted ? QStringLiteral("Channel {#RNo div 2}") : QStringLiteral("Plain %1").arg(i))
                       .arg(scripted ? QString::number(i - 1) : QString())
                       .arg(scripted ? QStringLiteral("R[0] * 10 / 3 + R[1]") : QString())
                       .arg(scripted ? QStringLiteral("(R[0] - 1) * 3 / 10") : QString())
                       .arg(scripted ? QStringLiteral("if FVer > 100 then Result := -1 else Result := -2") : QStringLiteral("0"));
        }
        db.Exec(sql + QStringLiteral("COMMIT;"));
    }
};

inline LargeCatalogue& catalogue()
{
    static LargeCatalogue c;
    return c;
}
