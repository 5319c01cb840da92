/*
 * Three buttons start a comparison in the compare tool, and the tool's Compared signal brings the
 * result back. On that signal the label above the list is rewritten here, while the differences
 * model refreshes the table by itself. The frame keeps no results of its own: the source, the
 * differences and the devices on offer are read from the tool when needed. SetDevice has to be
 * called for each newly shown device, as it also refills the device box.
 */
#include "gui/compare/compareframe.h"
#include "core/model/device.h"
#include "core/workspace/comparetool.h"
#include "gui/compare/differencesmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TCompareFrame::TCompareFrame(TCompareTool& tool, QWidget* parent)
    : QWidget(parent), FTool(tool), FModel(new TDifferencesModel(tool, this))
{
    setObjectName(QStringLiteral("CompareFrame"));
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(text);
        return b;
    };
    QPushButton* withTemplate = button("btnCompareTemplate", tr("Template…"));
    // The lowest value the catalogue gives each setting: no factory default the device knows.
    QPushButton* withDefaults = button("btnCompareDefaults", tr("Lowest values"));
    QPushButton* withDevice = button("btnCompareDevice", tr("Device"));
    // The widgets made without a parent get one when the layouts that hold them are installed on
    // this frame, which then owns them.
    FDevices = new QComboBox;
    FDevices->setObjectName(QStringLiteral("cbCompareDevice"));
    FDevices->setAccessibleName(tr("Device to compare with"));
    FSource = new QLabel(tr("Compare the device's settings with…"));
    FSource->setObjectName(QStringLiteral("lblCompareSource"));
    FSource->setWordWrap(true);
    FList = new QTableView;
    FList->setObjectName(QStringLiteral("tvCompare"));
    FList->setAccessibleName(tr("Settings that differ"));
    // The model is set before the resize modes below, because a mode for a single column needs
    // that column to exist in the header.
    FList->setModel(FModel);
    FList->verticalHeader()->hide();
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The register and the name take what they need; the two values share the rest and a long
    // one is elided (its tooltip holds it whole): the view never widens the page beside it.
    QHeaderView* header = FList->horizontalHeader();
    // This sets the mode of all columns, so it has to come before the two calls that make
    // exceptions.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TDifferencesModel::colValue, QHeaderView::Stretch);
    header->setSectionResizeMode(TDifferencesModel::colOther, QHeaderView::Stretch);
    FList->setTextElideMode(Qt::ElideRight);
    FList->setWordWrap(false);
    FList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    FList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* choices = new QGridLayout;
    choices->addWidget(withTemplate, 0, 0);
    choices->addWidget(withDefaults, 0, 1);
    choices->addWidget(withDevice, 1, 0);
    choices->addWidget(FDevices, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices);
    layout->addWidget(FSource);
    layout->addWidget(FList, 1);

    connect(withTemplate, &QPushButton::clicked, &FTool, &TCompareTool::WithTemplate);
    connect(withDefaults, &QPushButton::clicked, &FTool, &TCompareTool::WithDefaults);
    connect(withDevice, &QPushButton::clicked, this, [this] {
        // The box holds only texts, so its index is looked up in the tool's list, which
        // FillDevices used in the same order. The range check covers an empty box, whose index is
        // -1, and a list that has become shorter since the box was filled.
        const auto devices = FTool.DevicesOfItsType();
        const int i = FDevices->currentIndex();
        if (i >= 0 && i < int(devices.size()))
            FTool.WithDevice(devices[size_t(i)]);
    });
    // An empty source means that no comparison stands, and the label returns to its prompt instead
    // of reporting a count of differences.
    connect(&FTool, &TCompareTool::Compared, this, [this] {
        FSource->setText(FTool.Source().isEmpty()
                             ? tr("Compare the device's settings with…")
                             : TCompareTool::DifferText(int(FTool.Differences().size()),
                                                        FTool.Source()));
    });
}

// The tool must know the device first, since FillDevices asks it for the others of that device's
// type.
void TCompareFrame::SetDevice(const std::shared_ptr<TDevice>& device)
{
    FTool.SetDevice(device);
    FillDevices();
}

void TCompareFrame::FillDevices()
{
    FDevices->clear();
    // The last part of the text is the name two levels up in the tree. It stays empty when the
    // device has no parent or grandparent, so neither pointer is followed when null.
    for (const auto& d : FTool.DevicesOfItsType())
        FDevices->addItem(tr("%1 at %2 on %3")
                              .arg(d->NameAndMarks(true))
                              .arg(d->FAddress)
                              .arg(d->Parent() && d->Parent()->Parent()
                                       ? d->Parent()->Parent()->Name()
                                       : QString()));
}
