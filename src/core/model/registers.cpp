/*
 * Holds a device's registers in one owned list, finds them by walking it and sorts it in place. A
 * search returns the first match in the current order, so sorting can change the result where
 * several registers match. An edit is no flag but the difference between a register's two values.
 */
#include "core/model/registers.h"

#include <algorithm>

TDevice* TRegister::Device() const
{
    return FParent ? FParent->Parent() : nullptr;
}

void TRegister::SetDeviceRawValue(const TRawValue& value)
{
    FDeviceRawValue = value;
    FCurrentRawValue = value;
}

bool TRegister::ReadsBackOtherwise(const TRawValue& written) const
{
    // After writing 5, a read that gives 7 sets both values to 7: no edit is left and 7 differs
    // from 5, so the result is true.
    return LastOpStatus == mbsDone && !Changed() && FDeviceRawValue != written;
}

TRegister& TRegisters::Add()
{
    // Each register is allocated on its own, so references to it survive later additions and
    // sorting, until Clear.
    FItems.push_back(std::make_unique<TRegister>(this));
    return *FItems.back();
}

TRegister* TRegisters::FindRegisterByID(int AnID) const
{
    for (const auto& r : FItems)
        if (r->ID == AnID)
            return r.get();
    return nullptr;
}

TRegister* TRegisters::FindRegisterByRegTypeID(int ARegTypeID) const
{
    for (const auto& r : FItems)
        if (r->RegTypeID == ARegTypeID)
            return r.get();
    return nullptr;
}

TRegister* TRegisters::FindRegisterByRegNo(int ARegNo, quint64 AMask) const
{
    // A nonzero AMask must match exactly; a register with mask 0 is then passed over.
    for (const auto& r : FItems)
        if (r->RegNo == ARegNo && (AMask == 0 || r->Mask == AMask))
            return r.get();
    return nullptr;
}

std::vector<TRegister*> TRegisters::FindRegistersByRegNo(int ARegNo, quint64 AMask) const
{
    std::vector<TRegister*> found;
    for (const auto& r : FItems)
        if (r->RegNo == ARegNo && (AMask == 0 || r->Mask == AMask))
            found.push_back(r.get());
    return found;
}

bool TRegisters::IsInAllSrcRegsTypeID(int ARegTypeID) const
{
    return std::find(FAllSrcRegsTypeID.begin(), FAllSrcRegsTypeID.end(), ARegTypeID)
           != FAllSrcRegsTypeID.end();
}

void TRegisters::AddToAllSrcRegsTypeID(int ARegTypeID)
{
    if (!IsInAllSrcRegsTypeID(ARegTypeID))
        FAllSrcRegsTypeID.push_back(ARegTypeID);
}

void TRegisters::SortByIDAsc()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
}

void TRegisters::SortByUpdPriorityDesc()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        if (a->UpdPriority != b->UpdPriority)
            return a->UpdPriority > b->UpdPriority;
        // Registers equal in both keep their previous order, as the sort is stable.
        return a->RegNo < b->RegNo;
    });
}
