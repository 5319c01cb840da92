#include "specialfunctions/sfphuniteditorframe.h"
#include "app/actionstate.h"
#include "app/dialogpresenter.h"
#include "auxwindows/customdialogform.h"
#include "specialfunctions/phunitgrid.h"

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
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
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
    actClearPicture = AddAction("actClearPicture", tr("Erase All"),
                                tr("Erase current picture\n(More precise erasing can be achieved\n"
                                   "by holding down the [Ctrl] key while drawing)"));
    actOpenPicture = AddAction("actOpenPicture", tr("&Open..."), tr("Open Picture"));
    actReadFromDevice =
        AddAction("actReadFromDevice", tr("Read from device"), tr("Read picture from device"));
    actSavePictureAs = AddAction("actSavePictureAs", tr("&Save As..."), tr("Save Picture"));
    actWriteToDevice =
        AddAction("actWriteToDevice", tr("Write to device"), tr("Write picture to device"));
    connect(actClearPicture, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actClearPictureExecute);
    connect(actOpenPicture, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actOpenPictureExecute);
    connect(actSavePictureAs, &QAction::triggered, this,
            &TSF_PhUnitEditorFrame::actSavePictureAsExecute);
    connect(actWriteToDevice, &QAction::triggered, this,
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
    FMainLayout->addWidget(lblResult);
    PictureChanged();
    actReadFromDevice->setEnabled(false);
}

QWidget* TSF_PhUnitEditorFrame::CreatePictureGroup()
{
    auto* group = new QGroupBox(tr("Picture of Physical Unit"));
    group->setObjectName(QStringLiteral("grpPicture"));
    grdPic = new TPhUnitGrid;
    connect(grdPic, &TPhUnitGrid::PixelChanged, this, [this] { PictureChanged(); });
    connect(grdPic, &TPhUnitGrid::CellHovered, this, [this](int row, int col) {
        lblX->setText(tr("X: %1").arg(col + 1));
        lblY->setText(tr("Y: %1").arg(row + 1));
    });

    auto* inputLabel = new QLabel(tr("Input name"));
    inputLabel->setObjectName(QStringLiteral("lblInput"));
    cbInput = new QComboBox;
    cbInput->setObjectName(QStringLiteral("cbInput"));
    cbInput->setAccessibleName(tr("Input name"));
    cbInput->setMinimumContentsLength(12);
    inputLabel->setBuddy(cbInput);
    connect(cbInput, &QComboBox::currentIndexChanged, this, [this] { PictureChanged(true); });

    auto* preview = new QGroupBox(tr("Preview"));
    preview->setObjectName(QStringLiteral("gbPreview"));
    imgPic = new QLabel;
    imgPic->setObjectName(QStringLiteral("imgPic"));
    imgPic->setAccessibleName(tr("Preview"));
    imgPic->setFixedSize(TUnitPicture::Width * PreviewScale, TUnitPicture::Height * PreviewScale);
    imgPic->setFrameShape(QFrame::Box);
    lblX = new QLabel(tr("X:00"));
    lblX->setObjectName(QStringLiteral("lblX"));
    lblY = new QLabel(tr("Y:00"));
    lblY->setObjectName(QStringLiteral("lblY"));
    auto* previewLayout = new QHBoxLayout(preview);
    auto* coordinates = new QVBoxLayout;
    coordinates->addWidget(lblX);
    coordinates->addWidget(lblY);
    previewLayout->addWidget(imgPic);
    previewLayout->addLayout(coordinates);
    previewLayout->addStretch(1);

    auto* hint = new QLabel(tr("Erase = Left Mouse + [Ctrl]"));
    hint->setObjectName(QStringLiteral("lblDrawingHint"));
    hint->setEnabled(false);
    QFont small = hint->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);

    auto* layout = new QGridLayout(group);
    layout->addWidget(grdPic, 0, 0, 1, 2);
    layout->addWidget(inputLabel, 1, 0);
    layout->addWidget(cbInput, 1, 1);
    layout->addWidget(preview, 2, 0, 1, 2);
    layout->addWidget(ActionButton("btnClearPicture", actClearPicture), 3, 0);
    layout->addWidget(hint, 3, 1);
    return group;
}

QWidget* TSF_PhUnitEditorFrame::CreateImportGroup()
{
    auto* group = new QGroupBox(tr("Import"));
    group->setObjectName(QStringLiteral("grpImport"));
    auto* label = new QLabel(tr("Template units"));
    label->setObjectName(QStringLiteral("lblTemplateUnits"));
    lstTemplateUnits = new QComboBox;
    lstTemplateUnits->setObjectName(QStringLiteral("lstTemplateUnits"));
    lstTemplateUnits->setAccessibleName(tr("Template units"));
    lstTemplateUnits->setToolTip(
        tr("These images are stored as files and can be found in the folder "
           "\"./PhysicalUnits/24x16\".\nIf you need to use your own unit frequently, you should "
           "put it there."));
    lstTemplateUnits->setIconSize(QSize(TUnitPicture::Width, TUnitPicture::Height));
    lstTemplateUnits->setMinimumContentsLength(10);
    for (const TUnitTemplate& t : FTemplates)
        lstTemplateUnits->addItem(templateIcon(t.Bitmap), t.Name);
    lstTemplateUnits->setCurrentIndex(-1);
    label->setBuddy(lstTemplateUnits);
    connect(lstTemplateUnits, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && size_t(index) < FTemplates.size())
            SetFromBitmap(FTemplates[size_t(index)].Bitmap);
        PictureChanged(true);
    });
    auto* pnlMBRead = new QWidget;
    pnlMBRead->setObjectName(QStringLiteral("pnlMBRead"));
    pnlMBRead->setFixedHeight(6);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(label);
    layout->addWidget(lstTemplateUnits);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton("btnOpen", actOpenPicture));
    buttons->addWidget(ActionButton("btnRead", actReadFromDevice));
    layout->addLayout(buttons);
    layout->addWidget(pnlMBRead);
    return group;
}

QWidget* TSF_PhUnitEditorFrame::CreateExportGroup()
{
    auto* group = new QGroupBox(tr("Export"));
    group->setObjectName(QStringLiteral("grpExport"));
    pnlMBWrite = new QWidget;
    pnlMBWrite->setObjectName(QStringLiteral("pnlMBWrite"));
    pnlMBWrite->setFixedHeight(6);
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton("btnSaveAs", actSavePictureAs));
    buttons->addWidget(ActionButton("btnWrite", actWriteToDevice));
    layout->addLayout(buttons);
    layout->addWidget(pnlMBWrite);
    return group;
}

void TSF_PhUnitEditorFrame::InitializeFrame()
{
    const TDevice* device = Device().get();
    for (TUnitPicture& picture : FPictures)
        picture.Clear();
    {
        const QSignalBlocker block(cbInput);
        cbInput->clear();
        if (device)
            cbInput->addItems(PhUnitInputNames(*device));
        cbInput->setCurrentIndex(cbInput->count() > 0 ? 0 : -1);
    }
    ClearResult();
    PictureChanged();
    UpdateActions();
}

void TSF_PhUnitEditorFrame::actComPortActiveUpdate(const TGuiState& state)
{
    actWriteToDevice->setEnabled(cbInput->currentIndex() >= 0 && ComPortActive(state));
    // The devices cannot send their pictures back.
    actReadFromDevice->setEnabled(false);
}

int TSF_PhUnitEditorFrame::PictureIndex() const
{
    return qBound(0, cbInput->currentIndex(), PictureCount - 1);
}

QImage TSF_PhUnitEditorFrame::Preview() const
{
    return pictureImage(Picture());
}

void TSF_PhUnitEditorFrame::PictureChanged(bool keepTemplate)
{
    if (!keepTemplate)
        lstTemplateUnits->setCurrentIndex(-1);
    grdPic->SetPicture(&FPictures[size_t(PictureIndex())]);
    imgPic->setPixmap(QPixmap::fromImage(Preview()).scaled(imgPic->size(), Qt::KeepAspectRatio));
}

void TSF_PhUnitEditorFrame::SetFromBitmap(const TBitmap& bitmap)
{
    FPictures[size_t(PictureIndex())] = TUnitPicture::FromBitmap(bitmap);
}

void TSF_PhUnitEditorFrame::actClearPictureExecute()
{
    FPictures[size_t(PictureIndex())].Clear();
    PictureChanged();
}

void TSF_PhUnitEditorFrame::actOpenPictureExecute()
{
    const QString file = DialogPresenter().AskFileName(this, false, QString(), BmpFilter);
    if (file.isEmpty())
        return;
    QString why;
    const std::optional<TBitmap> bitmap = ReadBmpFile(file, &why);
    if (!bitmap) {
        ShowDialog(this,
                   PlainTextHtml(tr("%1 cannot be opened as a picture: %2.")
                                     .arg(QDir::toNativeSeparators(file), why)),
                   diError);
        return;
    }
    SetFromBitmap(*bitmap);
    PictureChanged();
}

void TSF_PhUnitEditorFrame::actSavePictureAsExecute()
{
    QString file = DialogPresenter().AskFileName(
        this, true, cbInput->currentText() + QStringLiteral(".bmp"), BmpFilter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bmp");
    if (!Preview().save(file, "BMP"))
        ShowDialog(
            this,
            PlainTextHtml(
                tr("The picture could not be saved as %1.").arg(QDir::toNativeSeparators(file))),
            diError);
}

void TSF_PhUnitEditorFrame::actWriteToDeviceExecute()
{
    const std::shared_ptr<TDevice> device = FreeDevice();
    if (!device || cbInput->currentIndex() < 0)
        return;
    ClearResult();
    auto* worker =
        CreatePhUnitWriter(device.get(), cbInput->currentIndex() + 1, Picture(), pnlMBWrite);
    worker->SetOnTerminate([frame = QPointer<TSF_PhUnitEditorFrame>(this), device](TModbusThr* w) {
        const TSpecialResult result = TakePhUnitWriteResult(*static_cast<TMBDeviceThr*>(w));
        if (frame && frame->Device() == device)
            frame->ShowResult(result.Done, result.Text);
    });
    worker->start();
}
