/*
 * The panel shows what is known of a device on one of two stacked pages: the information page, or
 * a note that there is none. Below the pages lies a separate strip with the bus statistics, a
 * button for the line diagnostics and their result. UpdateDetectDevInfoGUI picks the best source
 * the device has, fills the labels and turns to a page, which also shows the strip; Clear goes
 * back to the note and hides it. The panel sends no requests itself: the button only emits a
 * signal, and the texts are handed in through the Show methods.
 */
#include "gui/devices/detectinfopanel.h"
#include "gui/base/boldlabel.h"
#include "core/model/device.h"
#include "core/model/devinforecords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// The parts of the device picture, drawn for this program: the front with its display, and one
// terminal block per board at the back, or a blank cover where the board is missing.
QPixmap frontPicture()
{
    QPixmap pm(72, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.setBrush(QColor(0x4a, 0x50, 0x58));
    p.drawRoundedRect(QRectF(1, 1, 70, 38), 3, 3);
    p.setBrush(QColor(0x9f, 0xd8, 0xa8));
    // The name label in the constructor is laid over this rectangle with the same numbers, so both
    // must change together.
    p.drawRect(QRectF(7, 6, 58, 18));
    p.setBrush(QColor(0xd0, 0xd4, 0xda));
    // The three small blocks start at x = 10, 30 and 50 and are 12 wide, which leaves gaps of 8
    // between them.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(10 + i * 20, 28, 12, 6), 2, 2);
    return pm;
}

// The given colour is used only for a board that is present; a missing one is grey with a slanted
// line across it. Both have the same size, so swapping them does not shift the layout.
QPixmap boardPicture(QColor colour, bool present)
{
    QPixmap pm(22, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(present ? colour.darker(160) : QColor(0x90, 0x90, 0x90), 1));
    p.setBrush(present ? colour : QColor(0xe4, 0xe4, 0xe4));
    // The half-pixel offset puts the one-pixel outline on whole pixels, from the first to the last
    // of the 22 by 16 picture.
    p.drawRect(QRectF(0.5, 0.5, 21, 15));
    if (present) {
        p.setBrush(QColor(0x40, 0x40, 0x40));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(5 + i * 6, 8), 1.8, 1.8);
    } else {
        p.drawLine(QPointF(4, 12), QPointF(18, 4));
    }
    return pm;
}
} // namespace

TDetectInfoPanel::TDetectInfoPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlDetInfoContainer"));
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    FPages = new QStackedLayout;
    all->addLayout(FPages, 1);

    auto* none = new QLabel(tr("(None additional information)"));
    none->setAlignment(Qt::AlignCenter);
    none->setForegroundRole(QPalette::PlaceholderText);
    FNone = none;
    FPages->addWidget(FNone);

    FDetectInfo = new QWidget;
    FDetectInfo->setObjectName(QStringLiteral("pnlDetectInfo"));
    QLabel* header = BoldLabel(tr("Device information:"));
    FDevInfo = new QLabel;
    FDevInfo->setObjectName(QStringLiteral("lblDetDevInfo"));
    FDevInfo->setTextFormat(Qt::RichText);
    FDevInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FDevInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* text = new QVBoxLayout;
    text->addWidget(header);
    text->addWidget(FDevInfo, 1);

    FPicture = new QWidget;
    FPicture->setObjectName(QStringLiteral("pnlDetPicture"));
    auto* picture = new QGridLayout(FPicture);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(2);
    auto* front = image("imgDPCut", frontPicture(), tr("Device front"));
    // The name is a child of the front picture and lies in no layout, so its geometry counts from
    // the picture's corner and places it on the display.
    FPictName = new QLabel(front);
    FPictName->setObjectName(QStringLiteral("lblDetPictName"));
    FPictName->setGeometry(7, 6, 58, 18);
    FPictName->setAlignment(Qt::AlignCenter);
    FPictName->setStyleSheet(QStringLiteral("color: #102010; background: transparent; font-weight: bold;"));
    picture->addWidget(front, 0, 0, 1, 2, Qt::AlignLeft);
    // Each entry holds the addresses of the three member pointers it fills, so the loop below
    // creates the labels and stores them in the fields in one go. Another board needs an entry
    // here, its three fields and a call of show in UpdateDetectDevInfoGUI.
    const struct
    {
        const char* image;
        const char* none;
        const char* label;
        QColor colour;
        QString caption;
        QLabel** present;
        QLabel** missing;
        QLabel** descr;
    } boards[] = {
        {"imgDPIN", "imgDPIN_None", "lblDetPictIn", QColor(0x6f, 0xa8, 0xdc), tr("Inputs"), &FIn, &FInNone, &FPictIn},
        {"imgDPOUT", "imgDPOUT_None", "lblDetPictOut", QColor(0xe0, 0xa0, 0x50), tr("Outputs"), &FOut, &FOutNone, &FPictOut},
        {"imgDPREL", "imgDPREL_None", "lblDetPictRel", QColor(0x9c, 0xc0, 0x70), tr("Relays"), &FRel, &FRelNone, &FPictRel},
    };
    int row = 1;
    for (const auto& b : boards) {
        *b.present = image(b.image, boardPicture(b.colour, true), b.caption);
        *b.missing = image(b.none, boardPicture(b.colour, false), tr("No %1").arg(b.caption.toLower()));
        *b.descr = new QLabel;
        (*b.descr)->setObjectName(QLatin1String(b.label));
        // Both pictures share a slot without spacing. One of them is hidden once a device is
        // shown, and the other takes its place.
        auto* slot = new QHBoxLayout;
        slot->setSpacing(0);
        slot->addWidget(*b.present);
        slot->addWidget(*b.missing);
        picture->addLayout(slot, row, 0);
        picture->addWidget(*b.descr, row, 1);
        ++row;
    }
    // The front is in row 0 and the boards in rows 1 to 3, so row is 4 here: an empty row that
    // takes the spare height and keeps the pictures together at the top.
    picture->setRowStretch(row, 1);

    auto* info = new QHBoxLayout(FDetectInfo);
    info->setContentsMargins(4, 4, 4, 4);
    info->addLayout(text, 1);
    info->addWidget(FPicture);
    FPages->addWidget(FDetectInfo);

    FLine = new QWidget;
    FLine->setObjectName(QStringLiteral("pnlLineHealth"));
    FBusStatistics = new QLabel;
    FBusStatistics->setObjectName(QStringLiteral("lblBusStatistics"));
    FBusStatistics->setWordWrap(true);
    FBusStatistics->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FBusStatistics->hide();
    FAskDiagnostics = new QPushButton(tr("Line health"));
    FAskDiagnostics->setObjectName(QStringLiteral("btnDiagnostics"));
    FAskDiagnostics->setToolTip(tr("Ask the device for its echo and the counters it keeps of its "
                                   "line (diagnostics, function 8)"));
    connect(FAskDiagnostics, &QPushButton::clicked, this, &TDetectInfoPanel::DiagnosticsRequested);
    FDiagnostics = new QLabel;
    FDiagnostics->setObjectName(QStringLiteral("lblDiagnostics"));
    FDiagnostics->setWordWrap(true);
    FDiagnostics->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FDiagnostics->hide();
    auto* line = new QVBoxLayout(FLine);
    line->setContentsMargins(4, 0, 4, 4);
    // One above the other, so that the panel beside the tree needs no more width.
    line->addWidget(FBusStatistics);
    line->addWidget(FAskDiagnostics, 0, Qt::AlignLeft);
    line->addWidget(FDiagnostics);
    // The strip is added to the outer layout and not to a page, so it stays in view whichever page
    // is shown.
    all->addWidget(FLine);
    Clear();
}

// The fixed size keeps the layout from stretching the label around its picture. The label has no
// text, so the caption serves as accessible name and tooltip. It is made without a parent, and the
// caller has to put it in a layout.
QLabel* TDetectInfoPanel::image(const char* name, const QPixmap& pixmap, const QString& text)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    label->setAccessibleName(text);
    label->setToolTip(text);
    return label;
}

// An empty text hides the label, so it takes no room. The accessible name is set again with each
// text, or a screen reader would be given the old one.
void TDetectInfoPanel::ShowBusStatistics(const QString& text)
{
    FBusStatistics->setText(text.isEmpty() ? QString() : tr("On the bus: %1").arg(text));
    FBusStatistics->setAccessibleName(FBusStatistics->text());
    FBusStatistics->setVisible(!text.isEmpty());
}

// The lines are joined into one wrapped text, so "a" and "b" read "a; b". An empty list clears and
// hides the result, for instance when another device is chosen.
void TDetectInfoPanel::ShowDiagnostics(const QStringList& lines)
{
    FDiagnostics->setText(lines.join(QLatin1String("; ")));
    FDiagnostics->setAccessibleName(FDiagnostics->text());
    FDiagnostics->setVisible(!lines.isEmpty());
}

void TDetectInfoPanel::SetDiagnosticsEnabled(bool enabled)
{
    FAskDiagnostics->setEnabled(enabled);
}

// The strip is shown with the empty page as well, so the line of a device without any information
// can still be asked about. Only Clear hides it.
void TDetectInfoPanel::ShowPage(QWidget* page)
{
    FPages->setCurrentWidget(page);
    FLine->show();
}

void TDetectInfoPanel::Clear()
{
    FPages->setCurrentWidget(FNone);
    FLine->hide();
}

// The sources are tried in a fixed order: the report slave record, then the information from
// registers, then the device identification. The first one present is used alone; they are not
// merged.
void TDetectInfoPanel::UpdateDetectDevInfoGUI(const TDevice& device)
{
    // The label shows rich text, so device texts are escaped before they are put in: a name such
    // as A<1 would otherwise be read as the start of a tag.
    const QString serialLine = QStringLiteral("<u>%1</u>: %2<br>");
    const QString firmwareLine = QStringLiteral("<u>%1</u>: v%2<br>");
    if (const TReportSlave* rs = device.ReportSlave()) {
        FDevInfo->setText(QStringLiteral("<html>")
                          + serialLine.arg(tr("Serial number"), rs->SerialNumber().toHtmlEscaped())
                          + firmwareLine.arg(tr("Firmware"), rs->SoftVer().toHtmlEscaped())
                          + serialLine.arg(tr("Device type"), rs->DeviceName().toHtmlEscaped()));
        const TReportSlaveIDR& r = rs->ReportR;
        // Exactly one of the two pictures is visible afterwards. With an input type of 0, the
        // blank cover appears and the description beside it is hidden.
        const auto show = [](QLabel* present, QLabel* missing, QLabel* descr, bool has) {
            present->setVisible(has);
            missing->setVisible(!has);
            descr->setVisible(has);
        };
        show(FIn, FInNone, FPictIn, r.InputType != 0);
        show(FOut, FOutNone, FPictOut, r.OutputType != 0);
        show(FRel, FRelNone, FPictRel, r.RelaysCount != 0);
        FPictName->setText(rs->DeviceName());
        FPictIn->setText(rs->InputsDescr());
        FPictOut->setText(rs->OutputsDescr());
        FPictRel->setText(QString::number(r.RelaysCount));
        // The branches below hide the picture, so it has to be shown again here when a device with
        // board data follows one without.
        FPicture->show();
        ShowPage(FDetectInfo);
    } else if (const THiRegsDevInfo* info = device.DevInfo()) {
        FDevInfo->setText(QStringLiteral("<html>")
                          + serialLine.arg(tr("Serial number"), info->SerialNumber().toHtmlEscaped())
                          + firmwareLine.arg(tr("Firmware"), info->SoftVer().toHtmlEscaped()));
        // The board types and the relay count are read from the report slave record, so without it
        // there is nothing to draw the picture from.
        FPicture->hide();
        ShowPage(FDetectInfo);
    } else if (!device.FDeviceId.empty()) {
        // Another maker's device, as it names itself.
        QString html = QStringLiteral("<html>");
        // Each identification object gives one line, in the order of the container, labelled with
        // the name of its id.
        for (const auto& [id, value] : device.FDeviceId)
            html += serialLine.arg(TDeviceIdTexts::ObjectName(id), value.toHtmlEscaped());
        FDevInfo->setText(html);
        FPicture->hide();
        ShowPage(FDetectInfo);
    } else {
        // The labels keep the texts of the previous device, but the page that holds them is not
        // shown.
        ShowPage(FNone);
    }
}
