#pragma once
// The fixed wordings that catalogue texts refer to by number (@RDn, @LDn).

struct TDBText
{
    const char* Text; // the untranslated text
    bool Formatted;   // holds %s for the decimal separator
};

// Register description n (1 to 81) or list text n (1 to 53); null outside the table.
const TDBText* RegisterDescriptionText(int n);
const TDBText* ListText(int n);
