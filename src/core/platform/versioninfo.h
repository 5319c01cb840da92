#pragma once
#include <QString>

// The program's version resource: product name and four-part file version.
struct TFileVersion
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

QString ProductName();
TFileVersion FileVersion();
// "%d.%d.%d.%d" of FileVersion().
QString FileVersionText();
