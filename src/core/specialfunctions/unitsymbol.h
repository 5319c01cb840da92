#pragma once
// Writing the symbol of a physical unit into a device: the inputs it offers a symbol for, the
// seven writes that carry a picture, and the template pictures of the program folder.
#include "core/specialfunctions/bmpfile.h"
#include "core/specialfunctions/specialworker.h"
#include "core/specialfunctions/unitpicture.h"

#include <QStringList>
#include <optional>
#include <vector>

class TDevice;

constexpr int PhUnitFunctionID = 2;

// The inputs with a symbol, picture n being entry n - 1. inputTypeExt is the identification's
// byte; without identification a device gets seven numbered inputs.
QStringList PhUnitInputNames(std::optional<quint8> inputTypeExt);
QStringList PhUnitInputNames(const TDevice& device);

// Selecting each of the three parts of picture pictureNo (1..15, the four bits the select word
// has for it) with its eight columns, then
// the store command. Each write needs the one before it done: the device must never store a
// picture of which a part went missing.
TRawAsks PhUnitWriteAsks(int pictureNo, const TUnitPicture& picture);
TMBDeviceThr* CreatePhUnitWriter(TDevice* device, int pictureNo, const TUnitPicture& picture,
                                 QObject* progParent);
// On the GUI thread after the run: done only when all seven writes were; logged.
TSpecialResult TakePhUnitWriteResult(TMBDeviceThr& worker);

// The template pictures: the BMP files of exactly 24 x 16 pixels in the folder, by file name
// without extension, in name order. A missing folder has none.
struct TUnitTemplate
{
    QString Name;
    TBitmap Bitmap;
};
std::vector<TUnitTemplate> LoadUnitTemplates(const QString& folder);
// PhysicalUnits/24x16 in the program folder.
QString UnitTemplatesFolder();
