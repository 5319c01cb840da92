#pragma once
// The list texts inside catalogue columns.
#include "core/catalogue/catalogueerror.h"
#include "core/model/device.h"

#include <QString>
#include <vector>

// Items separated exactly at sep (blanks do not split), double quotes allowed.
QStringList CatalogueItems(const QString& text, QChar sep);

// An integer item of the catalogue (decimal or "$" hexadecimal); throws ECatalogueError when it
// is none. what names the column for the message.
qint32 CatalogueInteger(const QString& item, const char* what);

// "1,abc,def;3, x": the function ID (-1 when no integer) and up to five untrimmed parameters.
TDevFunctions ParseFunctions(const QString& text);
// "2=14,15;...": throws ECatalogueError for an item without "=" or a number that is none.
std::vector<TCheckReg> ParseCheckRegs(const QString& text);
// "0;3": the set of views (bit n); items 32 and above set none.
quint32 ParseViews(const QString& text);

// A register list ("12;$0010"): register type numbers, and the addresses of "$" items that are
// resolved once every register of the device is loaded.
struct TRegsListText
{
    TRegsArray Items;            // "$" items hold their address until resolved
    std::vector<size_t> Pending; // indexes of the "$" items
};
TRegsListText ParseRegsList(const QString& text, const char* what);
