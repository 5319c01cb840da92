#pragma once
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

// How a value of several registers lies on the wire, named by the bytes of a 32-bit value whose
// highest byte is A. Bit 0 reverses the words (CDAB: lowest word first), bit 1 swaps the two
// bytes of each word (BADC); DCBA does both. A 64-bit value follows the same two rules
// (CDAB: GHEFCDAB, BADC: BADCFEHG, DCBA: HGFEDCBA). The ordinal is what catalogues store, so
// the older "lowest word first" flag (1) reads as CDAB.
enum TWordOrder : quint8 { woABCD = 0, woCDAB = 1, woBADC = 2, woDCBA = 3 };
constexpr int WordOrderCount = 4;

constexpr TWordOrder WordOrderFromOrdinal(qint64 ordinal)
{
    return ordinal >= 0 && ordinal < WordOrderCount ? TWordOrder(ordinal) : woABCD;
}

// "abcd", "cdab", "badc", "dcba": the suffix of a register map's format.
QString WordOrderName(TWordOrder order);
std::optional<TWordOrder> WordOrderFromName(const QString& name);

// Words as read (or to be sent), first register first, into the value's own order, highest word
// first with its highest byte high, and back: each rule undoes itself, so one function does both.
template <typename Word>
void ApplyWordOrder(std::vector<Word>& words, TWordOrder order)
{
    if (order & woCDAB)
        std::reverse(words.begin(), words.end());
    if (order & woBADC)
        for (Word& w : words)
            w = Word(((w & 0xFF) << 8) | ((w >> 8) & 0xFF));
}
