#pragma once
// A small catalogue in the test's program folder: one configurable type ($00C8), one known only
// by detection ($0300), and a type with ID -1.
#include "core/base/sqlite.h"
#include "core/catalogue/typesdbmgr.h"
#include "testhome.h"

// extraSql runs after the inserts, so a test can change or delete rows that are already there.
inline void WriteFixtureCatalogue(const TestHome& home, const QString& extraSql = QString())
{
    { TTypesDBMgr schema; } // creates the tables
    // The manager above has left its scope by now, so it no longer exists while this connection
    // writes.
    SqliteDatabase db(home.File(QStringLiteral("types.db")));
    // Seven DevRegs rows make six registers, because RNo 3 occurs twice with different FromFirm
    // values. RNo 3 and 6 both use Regs row 12, and list 5 goes beyond its register's maximum of 3
    // on purpose of the limit checks.
    db.Exec(QStringLiteral(R"sql(
INSERT INTO Devices (ID, MBID, MBIDMask, Name, Desc, NetInfo, FromFirm, Functions, CheckRegs, MaxBlock) VALUES
 (1, '$00C8', '$FFF0', 'Meter*X', 'Panel meter', NULL, '1.00', '1,abc,def;3, x', '2=14,15;$10=16', 32),
 (2, '$0300', NULL, 'Detect only', 'Known type', 'Net name', NULL, NULL, NULL, NULL),
 (-1, '$0400', NULL, 'Hidden', NULL, NULL, NULL, NULL, NULL, NULL),
 (3, '$c8', NULL, 'Lower case key', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Regs (ID, RegNo, RegCount, Mask, Format, Editor, ListNo, Point, RW, MinValue, MaxValue, Units, Name, Desc, Hide, SrcRegs, ReadCode, WriteCode, RegsToRead, UpdPriority) VALUES
 (10, '32', 1, NULL, '3', 0, NULL, '0', 0, '1', '247', NULL, 'Address', NULL, NULL, NULL, NULL, NULL, NULL, 10),
 (11, '$22', 1, NULL, '1', 0, 5, '0', 0, '0', '3', NULL, 'Baud rate', NULL, NULL, NULL, NULL, NULL, NULL, 9),
 (12, '$100', -2, '$FFFF', '4', 0, NULL, '-1', 2, '-1000', 'R[0]*2', 'V', 'Value', 'Shared desc', NULL, '30;$0010;$0999', NULL, NULL, '$22', 5),
 (13, '$100', 1, '-1', 'if True then Result := 3', 0, NULL, 'if IType = 1 then Result := -2', 1, 'x', NULL, NULL, 'Other', NULL, NULL, NULL, NULL, NULL, NULL, 5),
 (14, '$10', 1, NULL, '11', 0, 6, '0', 0, '0', '65535', NULL, 'Flags', NULL, NULL, NULL, NULL, NULL, NULL, 1),
 (15, '$11', 1, '', '0', 0, NULL, '', 0, NULL, NULL, NULL, 'Plain', NULL, NULL, NULL, NULL, NULL, NULL, 1);
INSERT INTO DevRegs (RNo, DID, RID, FromFirm, Views, CustName, CustDesc) VALUES
 (1, 1, 10, NULL, '0;1', NULL, NULL),
 (2, 1, 11, NULL, '0', '  ', NULL),
 (3, 1, 12, '1.05', '0;3', 'Custom value', NULL),
 (3, 1, 13, NULL, '40', NULL, NULL),
 (4, 1, 14, NULL, '1', NULL, NULL),
 (5, 1, 15, NULL, NULL, NULL, NULL),
 (6, 1, 12, NULL, '0;3', 'Custom value', NULL);
INSERT INTO Lists (No, PosID, Value, Desc) VALUES
 (5, 2, '2', '38 400 bit/s'), (5, 0, '0', '9600 bit/s'), (5, 1, '1', '115 200 bit/s'), (5, 3, '$10', 'hex sixteen'),
 (5, 4, '9', 'above the limit'),
 (6, 0, '1', 'One'), (6, 1, '2', 'Two, with comma'), (6, 2, '4', 'Four');
)sql") + extraSql);
}
