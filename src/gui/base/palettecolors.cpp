/*
 * Picks a light or dark red, depending on whether the base colour's lightness, 0 to 255, falls
 * below 128.
 */
#include "gui/base/palettecolors.h"

#include <QApplication>
#include <QPalette>

bool DarkPalette()
{
    return QApplication::palette().color(QPalette::Base).lightness() < 128;
}

QColor FailedColor()
{
    return DarkPalette() ? QColor(0xff, 0x8a, 0x80) : QColor(0x80, 0x00, 0x00);
}
