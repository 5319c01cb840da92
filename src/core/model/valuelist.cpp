/*
 * Searches the items by linear scan, from number to text and back; where values or texts repeat,
 * the first item in list order wins.
 */
#include "core/model/valuelist.h"

int TValueList::FindIndexByValue(quint64 AValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items[i].Value == AValue)
            return i;
    return -1;
}

QString TValueList::FindDescByValue(quint64 AValue) const
{
    const int i = FindIndexByValue(AValue);
    return i < 0 ? QString() : Items[i].Desc;
}

int TValueList::FindIndexByDesc(const QString& ADesc) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items[i].Desc == ADesc)
            return i;
    return -1;
}

int TValueList::FindValueByDesc(const QString& ADesc) const
{
    const int i = FindIndexByDesc(ADesc);
    // Keeps the low 32 bits and reads them as signed, so an item value of 0xFFFFFFFF gives -1.
    return i < 0 ? NotFoundValue : int(qint32(quint32(Items[i].Value)));
}

void TValueList::GetNames(QStringList& Names) const
{
    Names.clear();
    for (const TValueListItem& item : Items)
        Names << item.Desc;
}

void TValueList::GetValues(QStringList& Numbers) const
{
    Numbers.clear();
    // Printed as signed: a value with bit 63 set comes out negative.
    for (const TValueListItem& item : Items)
        Numbers << QString::number(qint64(item.Value));
}
