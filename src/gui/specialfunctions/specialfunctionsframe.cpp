/*
 * Holds one panel per special function and shows those that the selected device lists. The panels
 * are built once in the constructor and share one FShared; SetDeviceSelected then hides, fills,
 * orders and shows them for each device. Panels and their frames are found by object names that
 * contain the function's number, so those names are part of the logic. Signals of the reset and
 * firmware frames are passed on to the outside.
 */
#include "gui/specialfunctions/specialfunctionsframe.h"
#include "gui/specialfunctions/categorypanel.h"
#include "core/specialfunctions/resetdevice.h"
#include "gui/specialfunctions/sfphuniteditorframe.h"
#include "gui/specialfunctions/sfresetdeviceframe.h"
#include "gui/specialfunctions/sfupdfirmwareframe.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

TSpecialFunctionsFrame::TSpecialFunctionsFrame(TAppSettings& settings,
                                               TActionStateController& actions,
                                               TUserQuestions& questions, QWidget* parent)
    : QWidget(parent), FShared{settings, actions, questions, nullptr}
{
    setObjectName(QStringLiteral("SpecialFunctionsFrame"));
    auto* none = new QLabel(tr("There is no any special functions for this item."));
    none->setObjectName(QStringLiteral("lblNoSpecialFunctions"));
    none->setAlignment(Qt::AlignCenter);

    FPanelGroup = new QWidget;
    FPanelGroup->setObjectName(QStringLiteral("cpnlgSpecialFunctions"));
    FPanels = new QVBoxLayout(FPanelGroup);
    FPanels->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbxSpecialFunctions"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(FPanelGroup);

    FPages = new QStackedLayout(this);
    // The order fixes the page numbers SetDeviceSelected uses: 0 is the notice, 1 the panels.
    FPages->addWidget(none);
    FPages->addWidget(scroll);

    auto* reset = new TSF_ResetDeviceFrame(FShared);
    connect(reset, &TSF_ResetDeviceFrame::ReadDeviceRequested, this,
            &TSpecialFunctionsFrame::ReadDeviceRequested);
    auto* firmware = new TSF_UpdFirmwareFrame(FShared);
    connect(firmware, &TSF_UpdFirmwareFrame::DeviceChanged, this,
            &TSpecialFunctionsFrame::DeviceChanged);
    AddPanel(ResetFunctionID, "SF1_cpnlResetDevice", tr("Restore Factory Settings"), reset);
    AddPanel(PhUnitFunctionID, "SF2_cpnlPhUnitEditor", tr("Physical Unit Editor"),
             new TSF_PhUnitEditorFrame(FShared));
    AddPanel(3, "SF3_cpnlUpdFirmware", tr("Update Firmware"), firmware);
    SetDeviceSelected(nullptr);
}

TSpecialFunctionsFrame::~TSpecialFunctionsFrame() = default;

// The name must begin with "SF", the same id and an underscore, or PanelOf will not find the
// panel.
void TSpecialFunctionsFrame::AddPanel(int id, const char* name, const QString& caption,
                                      TSF_CommonFrame* frame)
{
    frame->setObjectName(QStringLiteral("fraSF%1").arg(id));
    auto* panel = new TCategoryPanel(caption, frame);
    panel->setObjectName(QLatin1String(name));
    // The stretch stays last: with it alone count() is 1 and the first panel goes to index 0, the
    // next to 1.
    FPanels->insertWidget(FPanels->count() - 1, panel);
}

TCategoryPanel* TSpecialFunctionsFrame::PanelOf(int id) const
{
    // A panel's name carries its function's number: "SF<number>_...".
    for (TCategoryPanel* panel :
         FPanelGroup->findChildren<TCategoryPanel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = panel->objectName();
        const qsizetype underscore = name.indexOf(QLatin1Char('_'));
        bool ok = false;
        // For "SF12_x" the underscore is at 4, so two characters from index 2 give 12. Without a
        // digit in between, ok stays false and the panel is passed over.
        const int panelId = underscore > 2 ? name.mid(2, underscore - 2).toInt(&ok) : 0;
        if (ok && panelId == id)
            return panel;
    }
    return nullptr;
}

void TSpecialFunctionsFrame::SetDeviceSelected(const std::shared_ptr<TDevice>& device)
{
    for (TCategoryPanel* panel :
         FPanelGroup->findChildren<TCategoryPanel*>(QString(), Qt::FindDirectChildrenOnly))
        panel->hide();
    if (!device) {
        FPages->setCurrentIndex(0);
        return;
    }
    // The frames hold this same FShared, so the device must be in place before their
    // InitializeFrame runs.
    FShared.Device = device;
    // Walked from the last function to the first, each shown panel moving to the top: they end
    // up in the order of the list.
    int shown = 0;
    const TDevFunctions& functions = device->DevFunctions;
    // With functions 2 and 3, panel 3 goes to the top first and panel 2 then above it, giving 2,
    // 3.
    for (auto f = functions.rbegin(); f != functions.rend(); ++f) {
        if (f->ID <= 0)
            continue;
        TCategoryPanel* panel = PanelOf(f->ID);
        if (!panel)
            continue;
        if (auto* frame = findChild<TSF_CommonFrame*>(QStringLiteral("fraSF%1").arg(f->ID))) {
            // The function comes before initialising, so a frame never fills itself with the
            // previous device's parameters.
            frame->SetDevFunction(*f);
            frame->InitializeFrame();
        }
        // Only the layout entry is removed; the panel keeps its parent and is put back at the top.
        FPanels->removeWidget(panel);
        FPanels->insertWidget(0, panel);
        panel->show();
        ++shown;
    }
    FPages->setCurrentIndex(shown > 0 ? 1 : 0);
}

// Follows the layout, hence the order on screen. The stretch has no widget and drops out at the
// cast. isHidden() looks at the panel's own state, so the list is right even while this whole
// frame is not visible.
QList<TCategoryPanel*> TSpecialFunctionsFrame::ShownPanels() const
{
    QList<TCategoryPanel*> panels;
    for (int i = 0; i < FPanels->count(); ++i)
        if (auto* panel = qobject_cast<TCategoryPanel*>(FPanels->itemAt(i)->widget()))
            if (!panel->isHidden())
                panels << panel;
    return panels;
}
