#pragma once
// Addresses as data sheets print them (the Modicon form): 40001 is holding register 0, 30001
// input register 0, 10001 discrete input 0 and 00001 coil 0, one more than the address on the
// wire; six digits (400001 to 465536) reach every address.
#include <QString>
#include <optional>

struct TModiconAddress
{
    bool Input = false; // an input register, or with Bit a discrete input
    bool Bit = false;   // a coil, or with Input a discrete input
    quint16 Address = 0; // the protocol address, from 0
};

// "40001": five digits while they reach, else six.
QString ModiconText(const TModiconAddress& address);
// Five or six digits of that form; none for any other text.
std::optional<TModiconAddress> ModiconFromText(const QString& text);
