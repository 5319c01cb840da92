/*
 * Lets the user draw, load, save and send to the device one unit picture per input. FPictures
 * holds the pictures, and the selected input decides which of them the grid, the preview and the
 * commands work on. Whatever changes a picture or the input must end in PictureChanged, which
 * points the grid at the current picture and redraws the preview. InitializeFrame starts over for
 * the selected device with empty pictures and its input names. A write runs in a worker and
 * reports back through its end handler.
 */
#include "gui/specialfunctions/sfphuniteditorframe.h"
#include "gui/base/actionstate.h"
#include "gui/base/saveimage.h"
#include "core/app/userquestions.h"
#include "gui/specialfunctions/phunitgrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int PreviewScale = 3;

QImage pictureImage(const TUnitPicture& picture)
{
    QImage image(TUnitPicture::Width, TUnitPicture::Height, QImage::Format_Mono);
    // In this one-bit format a pixel is an index into the table: 0 is white and 1 is black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // A new QImage has undefined content, so it is made white before the black pixels are set.
    image.fill(0);
    for (int row = 0; row < TUnitPicture::Height; ++row)
        for (int col = 0; col < TUnitPicture::Width; ++col)
            if (picture.Black(row, col))
                image.setPixel(col, row, 1);
    return image;
}

QIcon templateIcon(const TBitmap& bitmap)
{
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
    // The top byte is set to 0xFF, which makes the colour opaque: 0x00FF0000 becomes 0xFFFF0000.
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x)
            image.setPixel(x, y, 0xFF000000 | bitmap.Pixel(x, y));
    return QIcon(QPixmap::fromImage(image));
}

const QString BmpFilter = QStringLiteral("All (*.bmp);;Bitmaps (*.bmp)");
} // namespace

TSF_PhUnitEditorFrame::TSF_PhUnitEditorFrame(TSFShared& shared, QWidget* parent)
    : TSF_CommonFrame(shared, parent), FTemplates(LoadUnitTemplates(UnitTemplatesFolder()))
{
    // The actions come before the groups, because the group functions put them on buttons.
    FClearPicture = AddAction("actClearPicture", tr("Erase All"),
                              tr("Erase current picture\n(More precise erasing can be achieved\n"
                                 "by holding down the [Ctrl] key while drawing)"));
    FOpenPicture = AddAction("actOpenPicture", tr("&Open..."), tr("Open Picture"));
    FReadFromDevice =
        AddAction("actReadFromDevice", tr("Read from device"), tr("Read picture from device"));
    FSavePictureAs = AddAction("actSavePictureAs", tr("&Save As..."), tr("Save Picture"));
    FWriteToDevice =
        AddAction("actWriteToDevice", tr("Write to device"), tr("Write picture to device"));
    connect(FClearPicture, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actClearPictureExecute);
    connect(FOpenPicture, &QAction::triggered, this, &TSF_PhUnitEditorFrame::actOpenPictureExecute);
    connect(FSavePictureAs, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actSavePictureAsExecute);
    connect(FWriteToDevice, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actWriteToDeviceExecute);

    auto* sides = new QVBoxLayout;
    sides->addWidget(CreateImportGroup());
    sides->addWidget(CreateExportGroup());
    sides->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(CreatePictureGroup());
    row->addLayout(sides);
    row->addStretch(1);
    FMainLayout->addLayout(row);
    FMainLayout->addWidget(FResult);
    // Uses the template list, the grid and the preview, so it has to follow the creation of the
    // groups.
    PictureChanged();
    FReadFromDevice->setEnabled(false);
}

QWidget* TSF_PhUnitEditorFrame::CreatePictureGroup()
{
    auto* group = new QGroupBox(tr("Picture of Physical Unit"));
    group->setObjectName(QStringLiteral("grpPicture"));
    FGrid = new TPhUnitGrid;
    connect(FGrid, &TPhUnitGrid::PixelChanged, this, [this] { PictureChanged(); });
    connect(FGrid, &TPhUnitGrid::CellHovered, this, [this](int row, int col) {
        // Cells count from 0 and the labels from 1, so the top left cell shows X: 1 and Y: 1.
        FCellX->setText(tr("X: %1").arg(col + 1));
        FCellY->setText(tr("Y: %1").arg(row + 1));
    });

    auto* inputLabel = new QLabel(tr("Input name"));
    inputLabel->setObjectName(QStringLiteral("lblInput"));
    FInput = new QComboBox;
    FInput->setObjectName(QStringLiteral("cbInput"));
    FInput->setAccessibleName(tr("Input name"));
    FInput->setMinimumContentsLength(12);
    inputLabel->setBuddy(FInput);
    // Another input brings up another picture but changes none, so the chosen template stays
    // selected.
    connect(FInput, &QComboBox::currentIndexChanged, this, [this] { PictureChanged(true); });

    auto* preview = new QGroupBox(tr("Preview"));
    preview->setObjectName(QStringLiteral("gbPreview"));
    FPreview = new QLabel;
    FPreview->setObjectName(QStringLiteral("imgPic"));
    FPreview->setAccessibleName(tr("Preview"));
    // At a scale of 3 the 24 by 16 pixels take 72 by 48.
    FPreview->setFixedSize(TUnitPicture::Width * PreviewScale, TUnitPicture::Height * PreviewScale);
    FPreview->setFrameShape(QFrame::Box);
    FCellX = new QLabel(tr("X:00"));
    FCellX->setObjectName(QStringLiteral("lblX"));
    FCellY = new QLabel(tr("Y:00"));
    FCellY->setObjectName(QStringLiteral("lblY"));
    auto* previewLayout = new QHBoxLayout(preview);
    auto* coordinates = new QVBoxLayout;
    coordinates->addWidget(FCellX);
    coordinates->addWidget(FCellY);
    previewLayout->addWidget(FPreview);
    previewLayout->addLayout(coordinates);
    previewLayout->addStretch(1);

    auto* hint = new QLabel(tr("Erase = Left Mouse + [Ctrl]"));
    hint->setObjectName(QStringLiteral("lblDrawingHint"));
    hint->setEnabled(false);
    QFont small = hint->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);

    auto* layout = new QGridLayout(group);
    layout->addWidget(FGrid, 0, 0, 1, 2);
    layout->addWidget(inputLabel, 1, 0);
    layout->addWidget(FInput, 1, 1);
    layout->addWidget(preview, 2, 0, 1, 2);
    layout->addWidget(ActionButton("btnClearPicture", FClearPicture), 3, 0);
    layout->addWidget(hint, 3, 1);
    return group;
}

QWidget* TSF_PhUnitEditorFrame::CreateImportGroup()
{
    auto* group = new QGroupBox(tr("Import"));
    group->setObjectName(QStringLiteral("grpImport"));
    auto* label = new QLabel(tr("Template units"));
    label->setObjectName(QStringLiteral("lblTemplateUnits"));
    FTemplateUnits = new QComboBox;
    FTemplateUnits->setObjectName(QStringLiteral("lstTemplateUnits"));
    FTemplateUnits->setAccessibleName(tr("Template units"));
    FTemplateUnits->setToolTip(
        tr("These images are stored as files and can be found in the folder "
           "\"./PhysicalUnits/24x16\".\nIf you need to use your own unit frequently, you should "
           "put it there."));
    FTemplateUnits->setIconSize(QSize(TUnitPicture::Width, TUnitPicture::Height));
    FTemplateUnits->setMinimumContentsLength(10);
    for (const TUnitTemplate& t : FTemplates)
        FTemplateUnits->addItem(templateIcon(t.Bitmap), t.Name);
    // Adding to an empty combo box selects its first item, which would name a template that has
    // not been loaded.
    FTemplateUnits->setCurrentIndex(-1);
    label->setBuddy(FTemplateUnits);
    // activated comes only from the user's choice, even of the item already selected, so one
    // template can be loaded for several inputs in turn. Resetting the index in PictureChanged
    // does not lead back here.
    connect(FTemplateUnits, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && size_t(index) < FTemplates.size())
            SetFromBitmap(FTemplates[size_t(index)].Bitmap);
        PictureChanged(true);
    });
    auto* pnlMBRead = new QWidget;
    pnlMBRead->setObjectName(QStringLiteral("pnlMBRead"));
    pnlMBRead->setFixedHeight(6);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(label);
    layout->addWidget(FTemplateUnits);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton("btnOpen", FOpenPicture));
    buttons->addWidget(ActionButton("btnRead", FReadFromDevice));
    layout->addLayout(buttons);
    layout->addWidget(pnlMBRead);
    return group;
}

QWidget* TSF_PhUnitEditorFrame::CreateExportGroup()
{
    auto* group = new QGroupBox(tr("Export"));
    group->setObjectName(QStringLiteral("grpExport"));
    // The strip is handed to CreatePhUnitWriter with each write.
    FWriteProgress = new QWidget;
    FWriteProgress->setObjectName(QStringLiteral("pnlMBWrite"));
    FWriteProgress->setFixedHeight(6);
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton("btnSaveAs", FSavePictureAs));
    buttons->addWidget(ActionButton("btnWrite", FWriteToDevice));
    layout->addLayout(buttons);
    layout->addWidget(FWriteProgress);
    return group;
}

void TSF_PhUnitEditorFrame::InitializeFrame()
{
    const TDevice* device = Device().get();
    for (TUnitPicture& picture : FPictures)
        picture.Clear();
    {
        // Clearing and filling the list would otherwise call PictureChanged for every change of
        // index; one call after the block does the work.
        const QSignalBlocker block(FInput);
        FInput->clear();
        if (device)
            FInput->addItems(PhUnitInputNames(*device));
        // Without a device the list is empty and the index is -1, which keeps writing disabled.
        FInput->setCurrentIndex(FInput->count() > 0 ? 0 : -1);
    }
    ClearResult();
    PictureChanged();
    // Comes after the list is filled, since the write action depends on the selected input.
    UpdateActions();
}

void TSF_PhUnitEditorFrame::actComPortActiveUpdate(const TGuiState& state)
{
    FWriteToDevice->setEnabled(FInput->currentIndex() >= 0 && ComPortActive(state));
    // The devices cannot send their pictures back.
    FReadFromDevice->setEnabled(false);
}

int TSF_PhUnitEditorFrame::PictureIndex() const
{
    // Gives a usable picture for any index: -1, with no input, becomes 0, so drawing works without
    // a device, and an index past the end becomes the last picture.
    return qBound(0, FInput->currentIndex(), PictureCount - 1);
}

QImage TSF_PhUnitEditorFrame::Preview() const
{
    return pictureImage(Picture());
}

void TSF_PhUnitEditorFrame::PictureChanged(bool keepTemplate)
{
    // A picture that was drawn on, erased or opened from a file no longer matches the template's
    // name, so the selection is dropped.
    if (!keepTemplate)
        FTemplateUnits->setCurrentIndex(-1);
    // The grid gets a pointer into FPictures and draws straight into that element, so its elements
    // must stay where they are.
    FGrid->SetPicture(&FPictures[size_t(PictureIndex())]);
    FPreview->setPixmap(
        QPixmap::fromImage(Preview()).scaled(FPreview->size(), Qt::KeepAspectRatio));
}

void TSF_PhUnitEditorFrame::SetFromBitmap(const TBitmap& bitmap)
{
    // Replaces the picture in place, so the grid's pointer still holds, but nothing is redrawn
    // until the caller runs PictureChanged.
    FPictures[size_t(PictureIndex())] = TUnitPicture::FromBitmap(bitmap);
}

void TSF_PhUnitEditorFrame::actClearPictureExecute()
{
    FPictures[size_t(PictureIndex())].Clear();
    PictureChanged();
}

void TSF_PhUnitEditorFrame::actOpenPictureExecute()
{
    const QString file = FShared.Questions.AskFileName(false, QString(), BmpFilter);
    if (file.isEmpty())
        return;
    QString why;
    // The file is read completely before the picture is touched, so a failure leaves the drawing
    // as it was.
    const std::optional<TBitmap> bitmap = ReadBmpFile(file, &why);
    if (!bitmap) {
        FShared.Questions.Tell(PlainTextHtml(tr("%1 cannot be opened as a picture: %2.")
                                                 .arg(QDir::toNativeSeparators(file), why)),
                               diError);
        return;
    }
    SetFromBitmap(*bitmap);
    PictureChanged();
}

void TSF_PhUnitEditorFrame::actSavePictureAsExecute()
{
    QString file = FShared.Questions.AskFileName(
        true, FInput->currentText() + QStringLiteral(".bmp"), BmpFilter);
    if (file.isEmpty())
        return;
    // "unit" becomes "unit.bmp", while a name that already has a suffix is kept; the format asked
    // for is BMP either way.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bmp");
    // The returned text is the reason for a failure; an empty one means the file was saved.
    if (const QString why = SaveImageFile(file, Preview(), "BMP"); !why.isEmpty())
        FShared.Questions.Tell(PlainTextHtml(tr("The picture could not be saved as %1: %2")
                                                 .arg(QDir::toNativeSeparators(file), why)),
                               diError);
}

void TSF_PhUnitEditorFrame::actWriteToDeviceExecute()
{
    const std::shared_ptr<TDevice> device = FreeDevice();
    // The index needs its own check, because PictureIndex turns -1 into 0 and the first picture
    // would be sent with no input chosen.
    if (!device || FInput->currentIndex() < 0)
        return;
    ClearResult();
    // The writer counts inputs from 1, so the first entry of the list goes out as input 1.
    auto* worker =
        CreatePhUnitWriter(device.get(), FInput->currentIndex() + 1, Picture(), FWriteProgress);
    // The handler holds the device, so the plain pointer given to the writer stays valid while it
    // works. The frame is held weakly, as it may be closed before the write ends.
    worker->SetOnTerminate([frame = QPointer<TSF_PhUnitEditorFrame>(this), device](TModbusThr* w) {
        const TSpecialResult result = TakePhUnitWriteResult(*static_cast<TMBDeviceThr*>(w));
        // The result is taken from the worker in any case, but shown only if the frame still
        // exists and shows the same device.
        if (frame && frame->Device() == device)
            frame->ShowResult(result.Done, result.Text);
    });
    // Started after the handler is set, so that even a quick end is reported.
    worker->start();
}
