#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class TRegister;

struct TValueListItem
{
    int No = 0;
    int PosID = 0; // position in the list; also the bit of the item's read-only flag
    quint64 Value = 0;
    QString Desc;
};

// The value list of a list or check-list register, in catalogue order.
class TValueList
{
public:
    explicit TValueList(TRegister* AParent) : FParent(AParent) {}

    TRegister* Parent() const { return FParent; }
    int Count() const { return int(Items.size()); }

    int FindIndexByValue(quint64 AValue) const;
    QString FindDescByValue(quint64 AValue) const;
    // Exact, case-sensitive comparison.
    int FindIndexByDesc(const QString& ADesc) const;
    // The item's value as a signed 32-bit integer (its low 32 bits); -9999 when no item matches.
    int FindValueByDesc(const QString& ADesc) const;
    void GetNames(QStringList& Names) const;
    void GetValues(QStringList& Numbers) const;

    static constexpr int NotFoundValue = -9999;
    std::vector<TValueListItem> Items;

private:
    TRegister* FParent;
};
