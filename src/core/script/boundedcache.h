/*
 * Pairs a hash of entries with a list of keys in order of use. Each slot remembers its key's place
 * in the list, so a hit moves to the front and the oldest entry leaves without a search. One mutex
 * covers both, since even Find reorders the list.
 */
#pragma once
#include <QHash>
#include <QMutex>
#include <list>
#include <optional>

// A thread-safe map that keeps the Capacity most recently used entries.
template <class Key, class Value, size_t Capacity> class TBoundedCache
{
public:
    std::optional<Value> Find(const Key& key)
    {
        QMutexLocker lock(&FMutex);
        const auto found = FEntries.find(key);
        if (found == FEntries.end())
            return std::nullopt;
        // Splicing relinks the node without copying it, so the stored Position stays valid.
        FOrder.splice(FOrder.begin(), FOrder, found->Position);
        return found->Item;
    }

    void Insert(const Key& key, const Value& value)
    {
        QMutexLocker lock(&FMutex);
        // A key already present keeps its value and its place.
        if (FEntries.contains(key))
            return;
        FOrder.push_front(key);
        FEntries.insert(key, TSlot{value, FOrder.begin()});
        if (FOrder.size() > Capacity) {
            // The hash entry goes first, while the key at the back of the list still exists.
            FEntries.remove(FOrder.back());
            FOrder.pop_back();
        }
    }

private:
    struct TSlot
    {
        Value Item;
        typename std::list<Key>::iterator Position;
    };
    QMutex FMutex;
    QHash<Key, TSlot> FEntries;
    std::list<Key> FOrder; // most recently used first
};
