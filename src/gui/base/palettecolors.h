#pragma once
// Colours that carry a meaning, chosen for the palette of the style in force.
#include <QColor>

// The style's background is dark.
bool DarkPalette();
// What failed: a value the device did not take, a special function that did not work, a setting
// that is not valid.
QColor FailedColor();
